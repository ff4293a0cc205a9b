#!/usr/bin/python3
"""Writes reductions.csv: disk positions taken to heliographic latitude and
Carrington longitude by sunpy, for the reduction test to check against.

Needs Debian's python3-sunpy; runs offline. For each instant it records sunpy's
B0, L0 (the Carrington longitude of the disk centre seen from the Earth, light
time included, as sunpy's Carrington frame has it), P and apparent diameter.
Each position is a point of sunpy's Helioprojective frame (observer at the
Earth) at a fraction of sunpy's own angular radius and a position angle from
the solar north; it is drawn on a disk of DISK_MM mm with the celestial north
up (the position angle turned by P), x toward the east limb and y north, and
rounded to 0.01 mm. The expected latitude and longitude are sunpy's
Helioprojective to HeliographicCarrington transformation of the rounded
position. Before writing, the disk centre is transformed as well and must give
B0 and L0 back to 1e-5 degree, which shows the four values belong together.

    /usr/bin/python3 tests/data/make_reduction_fixture.py > tests/data/reductions.csv
"""

import math
import os
import sys
import tempfile
import warnings

os.environ.setdefault("SUNPY_CONFIGDIR", tempfile.mkdtemp(prefix="tavro-sunpy-config-"))
from astropy.utils import data as astropy_data  # noqa: E402
from astropy.utils import iers  # noqa: E402

astropy_data.conf.allow_internet = False
iers.conf.auto_download = False
iers.conf.iers_degraded_accuracy = "ignore"

import astropy  # noqa: E402
import astropy.units as u  # noqa: E402
import sunpy  # noqa: E402
from astropy.coordinates import SkyCoord  # noqa: E402
from astropy.time import Time  # noqa: E402
from astropy.utils.exceptions import AstropyWarning  # noqa: E402
from sunpy.coordinates import frames, sun  # noqa: E402

warnings.simplefilter("ignore", AstropyWarning)

DISK_MM = 150.0

# Instants: both signs of B0 near their largest, P near both extremes, and L0
# just past 0 and just short of 360 so that longitudes wrap.
# Positions: (fraction of the radius, position angle from the solar north
# toward the east, degrees); the centre, the limbs, beyond each pole.
CASES = [
    ("1996-03-07T09:30:00", [(0.0, 0.0), (0.5, 45.0), (0.9, 200.0), (0.98, 10.0)]),
    ("2003-09-08T15:45:00", [(0.3, 300.0), (0.95, 0.0), (0.97, 175.0), (0.7, 95.0)]),
    ("2011-04-12T12:00:00", [(0.6, 135.0), (0.99, 270.0), (0.2, 20.0)]),
    ("2019-10-16T06:00:00", [(0.85, 80.0), (0.4, 250.0), (0.96, 350.0)]),
    ("2024-01-05T06:15:00", [(0.75, 60.0), (0.9, 300.0), (0.98, 185.0)]),
]


def carrington(t, tx, ty):
    point = SkyCoord(tx, ty, frame=frames.Helioprojective, obstime=t, observer="earth")
    result = point.transform_to(frames.HeliographicCarrington(obstime=t, observer="earth"))
    return result.lat.to_value(u.deg), result.lon.to_value(u.deg) % 360.0


def main():
    out = sys.stdout
    out.write(f"# Disk positions reduced by sunpy {sunpy.__version__} with astropy {astropy.__version__}, offline\n")
    out.write("# (written by tests/data/make_reduction_fixture.py):\n")
    out.write("# sunpy's B0, L0, P and apparent diameter at the instant; x, y in mm on a disk of\n")
    out.write("# disk_mm, celestial north up, x toward the east limb; sunpy's Helioprojective to\n")
    out.write("# HeliographicCarrington (observer at the Earth) gives latitude and longitude.\n")
    out.write("instant,b0_deg,l0_deg,p_deg,diameter_arcsec,disk_mm,x_mm,y_mm,lat_deg,long_deg\n")
    for instant, positions in CASES:
        t = Time(instant, format="isot", scale="utc")
        b0 = sun.B0(t).to_value(u.deg)
        l0 = sun.L0(t).to_value(u.deg)
        p = sun.P(t).to_value(u.deg)
        radius = sun.angular_radius(t)
        centre_lat, centre_lon = carrington(t, 0 * u.arcsec, 0 * u.arcsec)
        if abs(centre_lat - b0) > 1e-5 or abs((centre_lon - l0 + 180) % 360 - 180) > 1e-5:
            sys.exit(f"{instant}: the disk centre does not give B0 and L0 back")
        radius_arcsec = radius.to_value(u.arcsec)
        for fraction, angle in positions:
            celestial = math.radians(angle + p)
            x = round(fraction * math.sin(celestial) * DISK_MM / 2, 2) + 0.0  # no -0.00
            y = round(fraction * math.cos(celestial) * DISK_MM / 2, 2)
            # Back into the solar frame for sunpy: Tx grows to the west.
            solar = math.atan2(x, y) - math.radians(p)
            r = math.hypot(x, y) / (DISK_MM / 2) * radius_arcsec
            tx = -r * math.sin(solar) * u.arcsec
            ty = r * math.cos(solar) * u.arcsec
            lat, lon = carrington(t, tx, ty)
            out.write(f"{instant},{b0:.6f},{l0:.6f},{p:.6f},{2 * radius_arcsec:.3f},"
                      f"{DISK_MM:g},{x:.2f},{y:.2f},{lat:.6f},{lon:.6f}\n")


if __name__ == "__main__":
    main()
