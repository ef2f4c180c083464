// Deliberate errors for the mutation check (docs/checks/mutants.sh), which
// builds the program once per error with -DKESTREL_MUTANT=N and requires the
// reviewer's checks to fail on each. Every switch is one line marked
// "mutant N" reading KESTREL_MUTATE(N, right, wrong). In every other build
// KESTREL_MUTANT is 0 and each switch is its right value: the code compiled is
// the same.
#pragma once

#ifndef KESTREL_MUTANT
#define KESTREL_MUTANT 0
#endif

#define KESTREL_MUTATE(n, right, wrong) (KESTREL_MUTANT == (n) ? (wrong) : (right))
