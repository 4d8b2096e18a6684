// The memory of walked states and how an end is packed into one of its entries.
#include "varredura/memoria.h"

namespace varredura {

memoria::memoria(const mundo &m, int xf, int yf)
    : m_(m), xf_(xf), yf_(yf),
      entradas_(new std::atomic<std::uint64_t>[static_cast<std::size_t>(X) * Y * rumos_de_desvio]) {
    for (std::size_t i = 0; i < static_cast<std::size_t>(X) * Y * rumos_de_desvio; i++)
        entradas_[i].store(0, std::memory_order_relaxed);
}

} // namespace varredura
