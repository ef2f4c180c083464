// The stability class of an hour from its Monin-Obukhov length L and the
// surface roughness z0, by Golder's relation (Golder 1972, Boundary-Layer
// Meteorology 3, 47-58) in its common linear form: the class k lies on the
// line 1/L = a_k + b_k log10(z0 in m),
//   A (-0.096, 0.029)  B (-0.037, 0.029)  C (-0.002, 0.018)
//   D (0, 0)           E (0.004, -0.018)  F (0.035, -0.036).
// An hour takes the class whose line is nearest in 1/L, so that the
// boundaries lie halfway between neighbouring lines; an hour exactly on a
// boundary takes the more stable class. Classes A to F (1 to 6).
#pragma once

namespace kestrel::met {

// L != 0 and z0 > 0 (metres).
int GolderClass(float L, float z0);

// The value of class `clas`'s line (1 to 6) at roughness z0, in 1/m.
double GolderInverseLength(int clas, float z0);

}  // namespace kestrel::met
