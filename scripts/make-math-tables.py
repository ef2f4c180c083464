#!/usr/bin/env python3
# Writes model/math/portable_math_tables.inc: the constants of the portable
# elementary functions, worked out in 80-digit decimal arithmetic and rounded
# once to double. usage: make-math-tables.py > model/math/portable_math_tables.inc
from decimal import Decimal, getcontext
getcontext().prec = 80
import math
def dd(v):
    hi = float(v); lo = float(v - Decimal(hi)); return hi, lo
ln2 = Decimal(2).ln()
out = []
out.append("// 2^(j/64), j = 0..63, as a high and a low part.")
out.append("constexpr double kExp2Table[64][2] = {")
for j in range(64):
    v = (Decimal(2) ** (Decimal(j) / 64))
    hi, lo = dd(v)
    out.append("    {%s, %s}," % (hi.hex(), lo.hex()))
out.append("};")
out.append("// For c = 0.703125 + j/256, j = 0..183: 1/c and log(c) as a high and a low part.")
out.append("constexpr double kLogTable[184][3] = {")
for j in range(184):
    c = Decimal(180 + j) / 256
    inv = float(1 / c)
    hi, lo = dd(c.ln())
    out.append("    {%s, %s, %s}," % (inv.hex(), hi.hex(), lo.hex()))
out.append("};")
# ln2/64 split: hi with 36 significant bits
v = ln2 / 64
f = float(v); m, e = math.frexp(f); hi = math.ldexp(round(math.ldexp(m, 36)), e - 36)
lo = float(v - Decimal(hi))
out.append("constexpr double kLn2By64Hi = %s;" % hi.hex())
out.append("constexpr double kLn2By64Lo = %s;" % lo.hex())
out.append("constexpr double k64ByLn2 = %s;" % float(64 / ln2).hex())
print("\n".join(out))
# atan(i/8), i = 0..8
def atan(x):
    # atan via series on reduced argument: atan(x) = 2 atan(x / (1 + sqrt(1 + x^2)))
    y = x / (1 + (1 + x * x).sqrt())
    y = y / (1 + (1 + y * y).sqrt())
    y = y / (1 + (1 + y * y).sqrt())
    s = Decimal(0); t = y; k = 1; sign = 1; y2 = y * y
    while True:
        term = t / k
        if abs(term) < Decimal(10) ** -70: break
        s += sign * term; t *= y2; k += 2; sign = -sign
    return 8 * s
lines = ["// atan(i/8), i = 0..8, as a high and a low part.", "constexpr double kAtanTable[9][2] = {"]
for i in range(9):
    hi, lo = dd(atan(Decimal(i) / 8))
    lines.append("    {%s, %s}," % (hi.hex(), lo.hex()))
lines.append("};")
print("\n".join(lines))
