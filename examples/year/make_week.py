#!/usr/bin/env python3
"""Writes the week of hourly meteorology bundled with Kestrel, made for the
project (no station measured it): week.sfc, a surface file, and week.csv,
the same hours as a CSV. 2010-07-05 (a Monday) to 2010-07-11, hour ending,
local standard time, at an urban site (z0 0.5 m): sunny days with unstable
afternoons and stable nights, a windy front on Wednesday and Thursday, two
calm nights, a wind sensor out on Thursday afternoon and a temperature
missing on Saturday morning.

    python3 examples/year/make_week.py examples/year
"""
import math
import sys

Z0 = 0.5  # m


def hour_values(day, hour):
    """Meteorology of hour `hour` (1-24, ending) of day `day` (0 = Monday)."""
    front = day in (2, 3)
    t = hour - 0.5  # mid-hour, local standard time
    sun = max(0.0, math.sin(math.pi * (t - 5.5) / 15.0)) if 5.5 < t < 20.5 else 0.0
    speed = (5.5 + 1.5 * math.sin(hour / 3.0)) if front else 1.3 + 3.2 * sun + 0.3 * math.sin(day + hour)
    direction = (300 + 15 * math.sin(hour / 4.0)) if front or day == 4 else 225 + 20 * math.sin((day * 24 + hour) / 9.0)
    heat = 260 * sun - 25 if not front else 40 * sun - 10
    ustar = 0.08 * speed + 0.05
    if front:
        length = 900.0 if heat > 0 else 1500.0
        length = -length if heat > 0 else length
    elif heat > 0:
        length = -(8 + 400 * ustar ** 3 / max(heat, 1) * 60)
    else:
        length = 15 + 150 * ustar ** 2
    zic = round(1500 * sun ** 0.7) if heat > 0 and sun > 0.15 else -999
    zim = round(60 + 110 * speed)
    kelvin = 273.15 + (18.5 + 9.5 * sun - (3 if front else 0))
    # Calm nights, a sensor out, a missing temperature.
    if (day == 6 and hour in (3, 4)) or (day == 1 and hour == 2):
        speed, direction = (0.0, 0.0) if day == 6 else (0.3, direction)
    if day == 3 and hour in (14, 15, 16):
        speed, direction = 999.0, 999.0
    if day == 5 and hour == 5:
        kelvin = 999.0
    return dict(heat=heat, ustar=ustar, length=length, zic=zic, zim=zim, speed=speed, direction=direction,
                kelvin=kelvin, wstar=1.2 * sun if heat > 0 else -9.0)


def main(folder):
    sfc = ["   51.500N     0.100W   STATION 99999 (MADE FOR KESTREL, NOT MEASURED)   WEEK OF 2010-07-05"]
    csv = ["time,wind_speed,wind_direction,monin_obukhov_length,roughness,mixing_height,temperature"]
    for day in range(7):
        date = 5 + day
        day_of_year = 181 + date
        for hour in range(1, 25):
            v = hour_values(day, hour)
            missing_wind = v["speed"] == 999.0
            sfc.append(
                f"10 07 {date:02d} {day_of_year:3d} {hour:02d} {v['heat']:7.1f} {v['ustar']:6.3f} {v['wstar']:6.3f} "
                f"{0.005:6.3f} {v['zic']:5d} {v['zim']:5d} {v['length']:8.1f} {Z0:7.4f} {1.50:6.2f} {0.18:6.2f} "
                f"{v['speed']:7.2f} {v['direction']:6.1f} {10.0:6.1f} {v['kelvin']:6.1f} {2.0:6.1f}")
            height = v["zic"] if v["zic"] > 0 else v["zim"]
            # The CSV's Celsius from the surface file's kelvin as printed.
            celsius = "" if v["kelvin"] == 999.0 else f"{round(v['kelvin'], 1) - 273.15:.2f}"
            speed = "" if missing_wind else f"{v['speed']:.2f}"
            direction = "" if missing_wind else f"{v['direction']:.1f}"
            csv.append(f"2010-07-{date:02d}T{hour:02d}:00,{speed},{direction},{v['length']:.1f},{Z0},{height},{celsius}")
    with open(f"{folder}/week.sfc", "w", newline="") as f:
        f.write("\n".join(sfc) + "\n")
    with open(f"{folder}/week.csv", "w", newline="") as f:
        f.write("\n".join(csv) + "\n")


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else ".")
