#!/usr/bin/python3
"""Side-by-side comparison of tavro-cli with sunpy.

1. B0, L0, P, apparent RA and Dec and the Carrington rotation for the same
   instants: sunpy.coordinates.sun against `tavro-cli precise --instants`,
   twice: instants spread uniformly over 1990-2030 (default 10,000; each alone
   in its hour, so nothing is shared between them), and the same number in
   observing sessions (40 instants five minutes apart on each of 250 days of
   1990-2030). With --bound, tavro-cli's values are also checked against the
   full computation on the same instants.
2. Sunspot reduction: disk positions (default 100,000) taken to Carrington
   latitude and longitude by sunpy's frames (Helioprojective to
   HeliographicCarrington, observer at the Earth) against `tavro-cli reduce`.

Prints the time of each, their ratio and the largest differences. Runs offline:
astropy and sunpy are told not to download anything.

    /usr/bin/python3 bench/compare_peer.py --cli build-release/cli/tavro-cli
"""

import argparse
import csv
import os
import resource
import subprocess
import sys
import tempfile
import time

# No downloads: set before astropy and sunpy read their configuration.
os.environ.setdefault("SUNPY_CONFIGDIR", tempfile.mkdtemp(prefix="tavro-sunpy-config-"))
from astropy.utils import data as astropy_data  # noqa: E402
from astropy.utils import iers  # noqa: E402

astropy_data.conf.allow_internet = False
iers.conf.auto_download = False
# UT1 is taken equal to UTC, as tavro-cli precise does, and the instants past
# the ends of the packaged tables are expected: no warnings about either.
iers.conf.iers_degraded_accuracy = "ignore"

import logging  # noqa: E402
import warnings  # noqa: E402

import erfa  # noqa: E402

warnings.simplefilter("ignore", erfa.ErfaWarning)

import astropy.units as u  # noqa: E402
import numpy as np  # noqa: E402
from astropy.coordinates import TETE, SkyCoord, get_sun  # noqa: E402
from astropy.time import Time  # noqa: E402
from astropy.utils.exceptions import AstropyWarning  # noqa: E402
from sunpy.coordinates import frames, sun  # noqa: E402

warnings.simplefilter("ignore", AstropyWarning)
logging.getLogger("astropy").setLevel(logging.ERROR)

DISK_MM = 150.0
FIRST_UNIX = 631152000   # 1990-01-01T00:00:00
END_UNIX = 1924992000    # 2031-01-01T00:00:00


def session_instants(count, seed, per_session=40, spacing_seconds=300):
    """Observing sessions: `per_session` instants `spacing_seconds` apart, each
    session starting at a whole second between 06:00 and 14:00 UT of a day of
    1990-2030."""
    rng = np.random.default_rng(seed)
    days = rng.integers(0, (END_UNIX - FIRST_UNIX) // 86400, size=(count + per_session - 1) // per_session)
    instants = []
    for day in days:
        start = FIRST_UNIX + int(day) * 86400 + int(rng.integers(6 * 3600, 14 * 3600))
        for i in range(per_session):
            instants.append(time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(start + i * spacing_seconds)))
    return instants[:count]


def random_instants(count, seed):
    """Whole-second UTC instants, uniformly spread over 1990-2030, as ISO texts."""
    rng = np.random.default_rng(seed)
    seconds = rng.integers(FIRST_UNIX, END_UNIX, size=count)
    return [time.strftime("%Y-%m-%dT%H:%M:%S", time.gmtime(int(s))) for s in seconds]


class Stopwatch:
    """Wall time and CPU time (user and system) of this process or of the
    child processes it waits for; CPU time stays meaningful on a busy machine."""

    def __init__(self, children=False):
        self.children = children
        self.wall = time.perf_counter()
        self.cpu = self._cpu_seconds()

    def _cpu_seconds(self):
        if not self.children:
            return time.process_time()
        usage = resource.getrusage(resource.RUSAGE_CHILDREN)
        return usage.ru_utime + usage.ru_stime

    def stop(self):
        """(wall seconds, CPU seconds) since the start."""
        return time.perf_counter() - self.wall, self._cpu_seconds() - self.cpu


def run_timed(command, **kwargs):
    watch = Stopwatch(children=True)
    subprocess.run(command, check=True, **kwargs)
    return watch.stop()


def angle_difference(a, b):
    """Differences of angles in degrees, taken into -180 to 180."""
    return (np.asarray(a) - np.asarray(b) + 180.0) % 360.0 - 180.0


def report_times(name, ours, theirs):
    print(f"  time  tavro-cli {ours[0]:8.3f} s   sunpy {theirs[0]:8.3f} s   "
          f"sunpy/tavro = {theirs[0] / ours[0]:7.1f}x   ({name})")
    print(f"  CPU   tavro-cli {ours[1]:8.3f} s   sunpy {theirs[1]:8.3f} s   "
          f"sunpy/tavro = {theirs[1] / ours[1]:7.1f}x   (user and system time, all threads)")


def report_difference(name, difference, unit="deg", limit=None):
    largest = float(np.nanmax(np.abs(difference)))
    verdict = ""
    if limit is not None:
        verdict = f"   goal within {limit} {unit}: {'met' if largest <= limit else 'NOT met'}"
    print(f"  max |diff| {name:<6} {largest:11.6f} {unit}   "
          f"(99th percentile {float(np.nanpercentile(np.abs(difference), 99)):.6f}){verdict}")


def compare_ephemeris(cli, folder, instants, description, bound=None):
    count = len(instants)
    print(f"Ephemeris: {count} instants, {description}")
    path = os.path.join(folder, "instants.txt")
    with open(path, "w") as f:
        f.write("\n".join(instants) + "\n")

    out_path = os.path.join(folder, "precise.csv")
    with open(out_path, "w") as out:
        ours_seconds = run_timed([cli, "precise", "--instants", path], stdout=out)
    with open(out_path) as f:
        rows = list(csv.DictReader(f))
    ours = {key: np.array([float(r[key]) for r in rows])
            for key in ("b0_deg", "l0_deg", "p_deg", "ra_h", "dec_deg", "cr")}

    t = Time(instants, format="isot", scale="utc")
    watch = Stopwatch()
    b0 = sun.B0(t).to_value(u.deg)
    # Our L0 is the almanac's: light time to the Sun's centre and the annual
    # aberration applied. These are sunpy's switches for the same convention.
    l0 = sun.L0(t, light_travel_time_correction=True, nearest_point=False,
                aberration_correction=True).to_value(u.deg)
    p = sun.P(t).to_value(u.deg)
    # sun.sky_position takes one instant at a time with this astropy; the same
    # apparent place comes vectorised from astropy's Sun in the true equator
    # and equinox of date.
    apparent = get_sun(t).transform_to(TETE(obstime=t))
    ra, dec = apparent.ra, apparent.dec
    rotation = sun.carrington_rotation_number(t)
    theirs_seconds = watch.stop()

    report_times("B0, L0, P, RA, Dec and rotation number, sunpy vectorised over all instants",
                 ours_seconds, theirs_seconds)
    print("  L0 convention: sunpy.coordinates.sun.L0(light_travel_time_correction=True, "
          "nearest_point=False, aberration_correction=True)")
    report_difference("B0", ours["b0_deg"] - b0, limit=0.005)
    report_difference("L0", angle_difference(ours["l0_deg"], l0), limit=0.005)
    report_difference("P", ours["p_deg"] - p, limit=0.005)
    report_difference("RA", (ours["ra_h"] - ra.to_value(u.hourangle) + 12) % 24 - 12, unit="h")
    report_difference("Dec", ours["dec_deg"] - dec.to_value(u.deg))
    mismatched = int(np.sum(ours["cr"] != np.floor(rotation)))
    print(f"  rotation number: {count - mismatched} of {count} equal to the whole part of "
          f"sunpy's carrington_rotation_number")
    if bound:
        subprocess.run([bound, path], check=True)
    return ours_seconds, theirs_seconds


def compare_reduction(cli, folder, count):
    print(f"Sunspot reduction: {count} disk positions, rotation-axis orientation, "
          f"{DISK_MM:g} mm disk, instants 1990-2030")
    rng = np.random.default_rng(11)
    instants = random_instants(count, seed=13)
    # Uniform over the disk out to 0.95 of the radius; x toward the east limb, y north.
    fraction = 0.95 * np.sqrt(rng.random(count))
    angle = rng.random(count) * 2 * np.pi
    x_mm = np.round(fraction * np.sin(angle) * DISK_MM / 2, 2)
    y_mm = np.round(fraction * np.cos(angle) * DISK_MM / 2, 2)

    in_path = os.path.join(folder, "spots.csv")
    with open(in_path, "w") as f:
        f.write("date,time,x_mm,y_mm\n")
        for instant, x, y in zip(instants, x_mm, y_mm):
            f.write(f"{instant[:10]},{instant[11:]},{x:.2f},{y:.2f}\n")
    out_path = os.path.join(folder, "reduced.csv")
    ours_seconds = run_timed([cli, "reduce", "--input", in_path, "--output", out_path,
                              "--format", "csv", "--orientation", "rotation",
                              "--disk", f"{DISK_MM:g}"])
    with open(out_path) as f:
        rows = list(csv.DictReader(f))
    our_lat = np.array([float(r["lat_deg"]) for r in rows])
    our_lon = np.array([float(r["long_deg"]) for r in rows])

    t = Time(instants, format="isot", scale="utc")
    watch = Stopwatch()
    # The same fractions of sunpy's own disk radius; helioprojective x grows to the west.
    radius = sun.angular_radius(t)
    scale = radius / (DISK_MM / 2)
    position = SkyCoord(-x_mm * scale, y_mm * scale, frame=frames.Helioprojective,
                        obstime=t, observer="earth")
    carrington = position.transform_to(frames.HeliographicCarrington(obstime=t, observer="earth"))
    lat = carrington.lat.to_value(u.deg)
    lon = carrington.lon.to_value(u.deg)
    theirs_seconds = watch.stop()

    report_times("sunpy: angular radius, frame build and transformation, vectorised",
                 ours_seconds, theirs_seconds)
    built_in = np.array([int(instant[:4]) <= 2014 for instant in instants])
    for name, chosen in (("built-in tables, 1990-2014", built_in),
                         ("program's own computation, 2015-2030", ~built_in)):
        print(f"  {int(chosen.sum())} positions whose year table is the {name}:")
        report_difference("lat", our_lat[chosen] - lat[chosen])
        report_difference("long", angle_difference(our_lon[chosen], lon[chosen]))
    print("  (tavro-cli reduce interpolates the daily values of its year table linearly, and "
          "sunpy's Carrington frame leaves out the annual aberration that our L0 includes)")
    return ours_seconds, theirs_seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--cli", default="build-release/cli/tavro-cli", help="the tavro-cli to run")
    parser.add_argument("--instants", type=int, default=10000)
    parser.add_argument("--positions", type=int, default=100000)
    parser.add_argument("--bound", help="tavro_precise_bound, to check tavro-cli precise against the "
                        "full computation on the same instants")
    args = parser.parse_args()
    cli = os.path.abspath(args.cli)
    bound = os.path.abspath(args.bound) if args.bound else None
    if not os.access(cli, os.X_OK):
        sys.exit(f"compare_peer.py: no tavro-cli at {cli} (run make bench first)")

    with tempfile.TemporaryDirectory(prefix="tavro-compare-") as folder:
        # tavro-cli reads data files from its working folder: use an empty one.
        os.chdir(folder)
        spread = compare_ephemeris(cli, folder, random_instants(args.instants, seed=7),
                                   "spread uniformly over 1990-2030", bound)
        sessions = compare_ephemeris(cli, folder, session_instants(args.instants, seed=17),
                                     "in observing sessions (40 five minutes apart a day), 1990-2030",
                                     bound)
        reduction = compare_reduction(cli, folder, args.positions)

    def verdict(pair):
        return "met" if pair[1][0] / pair[0][0] >= 50 else "NOT met"

    print(f"Goals (wall time): precise >= 50x faster: {verdict(spread)} for spread instants, "
          f"{verdict(sessions)} for observing sessions; reduction >= 50x faster: {verdict(reduction)}")


if __name__ == "__main__":
    main()
