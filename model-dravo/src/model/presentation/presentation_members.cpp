// A whole presentation's copies, moves, destruction and equality, compiled
// here once for every unit that copies or compares a document.
#include "model/presentation/presentation.hpp"

namespace dravo {

Presentation::Presentation() = default;
Presentation::Presentation(const Presentation&) = default;
Presentation::Presentation(Presentation&&) noexcept = default;
Presentation& Presentation::operator=(const Presentation&) = default;
Presentation& Presentation::operator=(Presentation&&) noexcept = default;
Presentation::~Presentation() = default;

bool operator==(const Presentation&, const Presentation&) = default;

}  // namespace dravo
