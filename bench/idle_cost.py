#!/usr/bin/python3
"""Idle cost and latency of the programs, measured the same way each time.

For each figure the program runs alone for a fixed window; its CPU time (user + system, all threads,
from /proc) over the wall time gives the share of one core, and the context switches of all its
threads give the wake-ups per second. Each figure is the median of --runs runs.

usage: bench/idle_cost.py [--bin build/bin] [--seconds 20] [--runs 3] [--only NAME[,NAME...]]
names: demo demo-chart demo-record offline auto cli-monitor sim-idle program
"""
import argparse, os, re, shutil, signal, statistics, subprocess, sys, tempfile, time

def proc_cpu_and_switches(pid):
    """CPU seconds and context switches of every thread of `pid`."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    ticks = os.sysconf("SC_CLK_TCK")
    cpu = (int(fields[11]) + int(fields[12])) / ticks
    switches = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")):
                        switches += int(line.split()[1])
        except FileNotFoundError:
            pass
    return cpu, switches

def sample(pid, seconds):
    cpu0, sw0 = proc_cpu_and_switches(pid)
    t0 = time.monotonic()
    time.sleep(seconds)
    cpu1, sw1 = proc_cpu_and_switches(pid)
    wall = time.monotonic() - t0
    return 100.0 * (cpu1 - cpu0) / wall, (sw1 - sw0) / wall

def stop(p):
    if p.poll() is None:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(5)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()

class Sim:
    def __init__(self, bindir, tmp):
        self.link = os.path.join(tmp, "unit")
        self.p = subprocess.Popen([f"{bindir}/zavo-sim", "--link", self.link], stdout=subprocess.PIPE,
                                  stderr=subprocess.DEVNULL, text=True)
        self.p.stdout.readline()
    def close(self):
        stop(self.p)

def config_dir(tmp, com_port, page=None):
    d = tempfile.mkdtemp(dir=tmp)
    lines = []
    if com_port is not None:
        lines.append(f"ComPort={com_port}")
    if page is not None:
        lines.append(f"PageControl1->ActivePageIndex={page}")
    if lines:
        with open(os.path.join(d, "ZAVO_v24578_1001.ini"), "w") as f:
            f.write("[BASIC]\r\n" + "".join(l + "\r\n" for l in lines))
    return d

def window_env():
    env = dict(os.environ)
    if not env.get("DISPLAY"):
        env["QT_QPA_PLATFORM"] = "offscreen"
    return env

def run_window(bindir, tmp, args, seconds, settle, com_port=None, page=None):
    d = config_dir(tmp, com_port, page)
    p = subprocess.Popen([f"{bindir}/zavo", "--config-dir", d, *args], env=window_env(),
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        return sample(p.pid, seconds)
    finally:
        stop(p)

def fig_demo(b, tmp, s):
    return run_window(b, tmp, ["--demo"], s, 4)

def fig_demo_chart(b, tmp, s):
    # The "Chart" tab shown (drawn with every block) and every block recorded.
    return run_window(b, tmp, ["--demo", "--record", os.path.join(tmp, "rec.csv")], s, 4, page=1)

def fig_demo_record(b, tmp, s):
    # Every block recorded, the chart tab not shown: the recorder's own share beside fig_demo.
    return run_window(b, tmp, ["--demo", "--record", os.path.join(tmp, "rec.csv")], s, 4)

def fig_offline(b, tmp, s):
    return run_window(b, tmp, [], s, 3, com_port=-2)

def fig_auto(b, tmp, s):
    # One present port that never answers: the master side of a pseudo-terminal held open and silent.
    master, slave = os.openpty()
    path = os.ttyname(slave)
    try:
        return run_window(b, tmp, ["--no-system-ports", "--port", f"COM50={path}"], s, 3, com_port=-1)
    finally:
        os.close(master)
        os.close(slave)

def fig_cli_monitor(b, tmp, s):
    sim = Sim(b, tmp)
    try:
        d = config_dir(tmp, None)
        count = max(10, int(s * 10))
        p = subprocess.Popen([f"{b}/zavo-cli", "--config-dir", d, "--port", f"COM50={sim.link}", "--com", "50",
                              "monitor", "--count", str(count * 10)], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
        p.stdout.readline()  # connected and the first block is there
        rows = 0
        t0 = time.monotonic()
        cpu0, sw0 = proc_cpu_and_switches(p.pid)
        while time.monotonic() - t0 < s:
            if not p.stdout.readline():
                break
            rows += 1
        cpu1, sw1 = proc_cpu_and_switches(p.pid)
        wall = time.monotonic() - t0
        stop(p)
        return 100.0 * (cpu1 - cpu0) / wall, (sw1 - sw0) / wall, rows / wall
    finally:
        sim.close()

def fig_sim_idle(b, tmp, s):
    sim = Sim(b, tmp)
    try:
        time.sleep(1)
        return sample(sim.p.pid, s)
    finally:
        sim.close()

def fig_program(b, tmp, s):
    sim = Sim(b, tmp)
    try:
        d = config_dir(tmp, None)
        ign = os.path.join(tmp, "p.ign")
        subprocess.run([f"{b}/zavo-cli", "new", "-o", ign], check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
        # Asked before the clock starts: the help run is no part of the command's time.
        verbose = "--verbose" in subprocess.run([f"{b}/zavo-cli", "--help"], capture_output=True, text=True).stdout
        t0 = time.monotonic()
        p = subprocess.Popen([f"{b}/zavo-cli", "--config-dir", d, "--port", f"COM50={sim.link}", "--com", "50",
                              *(["--verbose"] if verbose else []), "program", ign], stdout=subprocess.DEVNULL,
                             stderr=subprocess.PIPE, text=True)
        first = ok = None
        for line in p.stderr:
            now = time.monotonic()
            if first is None and re.search(r"\[2\] Program device:\s*$", line):
                first = now
            if re.search(r"\[2\] Program device: OK", line):
                ok = now
        p.wait()
        whole = time.monotonic() - t0
        return whole * 1000, (ok - first) * 1000 if first and ok else float("nan")
    finally:
        sim.close()

FIGURES = {
    "demo": ("zavo --demo, connected", fig_demo, ["% core", "wake-ups/s"]),
    "demo-chart": ("zavo --demo, chart tab shown and recording", fig_demo_chart, ["% core", "wake-ups/s"]),
    "demo-record": ("zavo --demo, recording (chart tab not shown)", fig_demo_record, ["% core", "wake-ups/s"]),
    "offline": ("zavo, offline", fig_offline, ["% core", "wake-ups/s"]),
    "auto": ("zavo, auto search, one silent port", fig_auto, ["% core", "wake-ups/s"]),
    "cli-monitor": ("zavo-cli monitor against zavo-sim", fig_cli_monitor, ["% core", "wake-ups/s", "blocks/s"]),
    "sim-idle": ("zavo-sim idle", fig_sim_idle, ["% core", "wake-ups/s"]),
    "program": ("zavo-cli program FILE against zavo-sim", fig_program, ["ms whole", "ms first write -> OK"]),
}

def main():
    a = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    a.add_argument("--bin", default="build/bin")
    a.add_argument("--seconds", type=float, default=20)
    a.add_argument("--runs", type=int, default=3)
    a.add_argument("--only", default="")
    o = a.parse_args()
    names = [n for n in (o.only.split(",") if o.only else FIGURES) if n]
    tmp = tempfile.mkdtemp(prefix="zavo-idle-")
    try:
        for name in names:
            title, fn, units = FIGURES[name]
            runs = [fn(o.bin, tmp, o.seconds) for _ in range(o.runs)]
            medians = [statistics.median(r[i] for r in runs) for i in range(len(units))]
            text = ", ".join(f"{m:.2f} {u}" for m, u in zip(medians, units))
            print(f"{name:12} {title}: {text}   (median of {o.runs}, {o.seconds:g} s windows)", flush=True)
    finally:
        shutil.rmtree(tmp, ignore_errors=True)

if __name__ == "__main__":
    sys.exit(main())
