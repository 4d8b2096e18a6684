// The memory of walked states and how an end is packed into one of its entries.
#include "varredura/memoria.h"

namespace varredura {

memoria::memoria(const mundo &m, int xf, int yf)
    : m_(m), xf_(xf), yf_(yf), vagas_(new vaga[static_cast<std::size_t>(X) * Y * rumos_de_desvio]) {
    // Only the entry needs a value: the measures beside it are written before it is.
    for (std::size_t i = 0; i < static_cast<std::size_t>(X) * Y * rumos_de_desvio; i++)
        vagas_[i].fim.store(0, std::memory_order_relaxed);
}

} // namespace varredura
