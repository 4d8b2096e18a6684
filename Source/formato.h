// Numbers of the step trace, written exactly as a standard stream writes a float by default.
#ifndef QUELVANOS_FORMATO_H
#define QUELVANOS_FORMATO_H

class formato {
  public:
    // Writes `v` at `inicio` exactly as a standard stream in its default state inserts a float
    // (general notation, six significant digits) and returns the end; `fim` bounds the buffer,
    // which needs room for 16 characters.
    static char *formata_numero(char *inicio, char *fim, float v);
};

#endif
