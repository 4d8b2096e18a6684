# The pandas and DuckDB lines of docs/sweep.md, taken from the page and run as written on every
# form of one sweep's table and its summary.csv: each column's type, and every value against the
# files' own text read here field by field.
import csv
import os
import shutil
import subprocess
import sys
import tempfile

SKIP = 77  # ctest's skipped status, as the suite registers it

# Two rules (one spelled with a comma, so quoted) and two patch counts: summary.csv has a rule
# column and paired figures, and seeds 86 and 87 at stride 10 hold cycles among empty cycle fields.
ARGS = ["--rule", "program", "--rule", "box=7,steer=off", "--patches", "300-600:300",
        "--seeds", "86-87", "--stride", "10"]

INTEIROS = {"seed", "start_x", "start_y", "target_x", "target_y", "steps", "end_x", "end_y",
            "patches", "vegetation", "cycle"}
INTEIROS_DO_RESUMO = {"patches", "worlds", "walks", "arrived", "stopped", "cycles",
                      "worlds_with_arrivals", "paired_walks"}
TEXTOS = {"outcome", "rule"}


def bloco(doc, marca):
    """The fenced block right after `<!-- docs test: MARCA -->`."""
    linhas = open(doc, encoding="utf-8").read().split("\n")
    i = linhas.index("<!-- docs test: " + marca + " -->")
    assert linhas[i + 1].startswith("```"), "the marker is not right before a fence"
    fim = linhas.index("```", i + 2)
    return "\n".join(linhas[i + 2:fim]) + "\n"


def prepara(sweep, pasta):
    """The sweep's table in each form, and its summary.csv, together in pasta/out."""
    saida = os.path.join(pasta, "out")
    os.mkdir(saida)
    for forma, nome in [("csv", "sweep.csv"), ("zstd", "sweep.csv.zst"), ("gzip", "sweep.csv.gz")]:
        d = os.path.join(pasta, forma)
        os.mkdir(d)
        subprocess.run([sweep, *ARGS, "--table", forma, "--out", d], check=True,
                       stdout=subprocess.DEVNULL)
        shutil.copy(os.path.join(d, nome), saida)
        if forma == "csv":
            shutil.copy(os.path.join(d, "summary.csv"), saida)
    return saida


def texto(caminho):
    with open(caminho, "rb") as f:
        dados = f.read()
    return dados.decode("utf-8")


def linhas_de(caminho):
    return list(csv.DictReader(texto(caminho).splitlines()))


def confere_tabela(nome, colunas, linhas_lidas, esperadas, inteiros, textos):
    """`linhas_lidas`, a list of dicts of Python values (None for missing), against the text."""
    assert colunas == list(esperadas[0].keys()), (nome, colunas)
    assert len(linhas_lidas) == len(esperadas), (nome, len(linhas_lidas), len(esperadas))
    for k, (lida, crua) in enumerate(zip(linhas_lidas, esperadas)):
        for c, v in crua.items():
            x = lida[c]
            if v == "":
                assert x is None, (nome, k, c, x)
            elif c in textos:
                assert x == v, (nome, k, c, x, v)
            elif c in inteiros:
                assert x == int(v) and float(x).is_integer(), (nome, k, c, x, v)
            else:
                assert abs(x - float(v)) <= 1e-12 * max(1.0, abs(float(v))), (nome, k, c, x, v)


def pandas(doc, saida):
    import pandas as pd
    ambiente = {}
    exec(compile(bloco(doc, "pandas"), "docs/sweep.md", "exec"), ambiente)
    tabela = linhas_de(os.path.join(saida, "sweep.csv"))
    resumo = linhas_de(os.path.join(saida, "summary.csv"))
    # The fixture holds what a guess gets wrong: cycles among empty fields, a quoted rule, a rule
    # column and paired figures missing on the first count.
    assert any(r["cycle"] != "" for r in tabela) and any(r["cycle"] == "" for r in tabela)
    assert "box=7,steer=off" in {r["rule"] for r in tabela}
    assert any(r["paired_walks"] == "" for r in resumo)
    assert any(r["paired_walks"] != "" for r in resumo)

    def valores(df):
        return [{c: (None if pd.isna(v) else v) for c, v in r.items()}
                for r in df.astype(object).to_dict("records")]

    for nome in ["t", "t_zst", "t_gz"]:
        df = ambiente[nome]
        tipos = {c: str(df[c].dtype) for c in df.columns}
        assert tipos == {c: ("category" if c == "outcome" else "string" if c == "rule"
                             else "Int64" if c == "cycle" else "float64" if c == "length"
                             else "int64") for c in df.columns}, (nome, tipos)
        confere_tabela(nome, list(df.columns), valores(df), tabela, INTEIROS, TEXTOS)
    s = ambiente["s"]
    tipos = {c: str(s[c].dtype) for c in s.columns}
    for c, tipo in tipos.items():
        quer = ("string" if c == "rule" else "Int64" if c == "paired_walks"
                else "int64" if c in INTEIROS_DO_RESUMO else "float64")
        assert tipo == quer, ("summary.csv", c, tipo, quer)
    confere_tabela("s", list(s.columns), valores(s), resumo, INTEIROS_DO_RESUMO, TEXTOS)
    print("leitores: pandas read every form of the table and summary.csv with their types")


def duckdb(doc, saida):
    sql = bloco(doc, "duckdb")
    nomes = [("sweep", "sweep.csv"), ("sweep_zst", "sweep.csv.zst"), ("sweep_gz", "sweep.csv.gz"),
             ("summary", "summary.csv")]
    try:
        import duckdb as d
    except ImportError:
        d = None
    if d is not None:
        con = d.connect()
        con.execute(sql)

        def consulta(q):
            r = con.execute(q)
            return [c[0] for c in r.description], r.fetchall()
    else:
        programa = shutil.which("duckdb")
        if programa is None:
            print("leitores: DuckDB skipped: neither its Python module imports under "
                  "/usr/bin/python3 nor is a duckdb program on PATH")
            sys.exit(SKIP)
        banco = os.path.join(os.path.dirname(saida), "leitores.duckdb")
        subprocess.run([programa, banco], input=sql, text=True, check=True)

        def consulta(q):
            r = subprocess.run([programa, "-json", banco, "-c", q], text=True, check=True,
                               capture_output=True)
            import json
            linhas = json.loads(r.stdout or "[]")
            colunas = list(linhas[0].keys()) if linhas else []
            return colunas, [tuple(l[c] for c in colunas) for l in linhas]

    tabela = linhas_de(os.path.join(saida, "sweep.csv"))
    resumo = linhas_de(os.path.join(saida, "summary.csv"))
    for nome, arquivo in nomes:
        cruas = resumo if nome == "summary" else tabela
        _, tipos = consulta("SELECT column_name, data_type FROM information_schema.columns "
                            "WHERE table_name = '" + nome + "' ORDER BY ordinal_position")
        tipos = dict(tipos)
        inteiros = INTEIROS_DO_RESUMO if nome == "summary" else INTEIROS
        for c, t in tipos.items():
            if c in TEXTOS:
                assert t == "VARCHAR", (nome, c, t)
            elif c in inteiros:
                assert t in ("INTEGER", "BIGINT"), (nome, c, t)
            else:
                assert t == "DOUBLE", (nome, c, t)
        colunas, linhas = consulta("SELECT * FROM " + nome)
        confere_tabela(nome, colunas, [dict(zip(colunas, l)) for l in linhas], cruas, inteiros,
                       TEXTOS)
    print("leitores: DuckDB read every form of the table and summary.csv with their types")


def main():
    if len(sys.argv) != 4 or sys.argv[3] not in ("pandas", "duckdb"):
        print("usage: leitores_test.py SWEEP DOCS pandas|duckdb", file=sys.stderr)
        sys.exit(2)
    sweep, doc, qual = sys.argv[1:]
    doc = os.path.abspath(doc)
    pasta = tempfile.mkdtemp(prefix="quelvanos-leitores-")
    try:
        saida = prepara(sweep, pasta)
        atual = os.getcwd()
        os.chdir(pasta)
        try:
            (pandas if qual == "pandas" else duckdb)(doc, saida)
        finally:
            os.chdir(atual)
    finally:
        shutil.rmtree(pasta)


main()
