#!/usr/bin/env python3
"""The Debian package as a user and the distribution's checks get it.

Builds the package in a release build directory of its own, then reads the real .deb:
its control fields and file list, lintian, appstreamcli, desktop-file-validate, man, dpkg
installing and removing it in a throwaway root, and the packaged dialer started from it.
"""

import argparse
import os
import re
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

ARGS = None
APP_ID = None


def run(command, **kwargs):
    kwargs.setdefault("capture_output", True)
    kwargs.setdefault("text", True)
    return subprocess.run(command, **kwargs)


def deb_version():
    return f"{ARGS.version}-{ARGS.release}"


class Package:
    """The built package, once for every test: its path and its files unpacked."""

    deb = None
    root = None

    @classmethod
    def build(cls):
        if cls.deb:
            return
        build = ARGS.build
        configure = [
            "cmake", "-S", ARGS.source, "-B", build, "-G", "Ninja",
            "-DCMAKE_BUILD_TYPE=Release", "-DVOXTAL_BUILD_TESTS=OFF",
            "-DVOXTAL_BUILD_BENCH=OFF",
        ]
        if ARGS.cxx:
            configure.append(f"-DCMAKE_CXX_COMPILER={ARGS.cxx}")
        for command in (configure, ["cmake", "--build", build, "-j8", "--target", "package"]):
            result = run(command)
            if result.returncode != 0:
                raise RuntimeError(f"{' '.join(command)} failed:\n{result.stdout}{result.stderr}")
        arch = run(["dpkg", "--print-architecture"]).stdout.strip()
        cls.deb = os.path.join(build, f"voxtally_{deb_version()}_{arch}.deb")
        if not os.path.isfile(cls.deb):
            found = [f for f in os.listdir(build) if f.endswith(".deb")]
            raise RuntimeError(f"no {os.path.basename(cls.deb)}; the build made {found}")
        cls.root = tempfile.mkdtemp(prefix="voxtally-deb-")
        subprocess.run(["dpkg-deb", "-x", cls.deb, cls.root], check=True)

    @classmethod
    def path(cls, name):
        return os.path.join(cls.root, name.lstrip("/"))


def icon(size):
    return f"/usr/share/icons/hicolor/{size}/apps/{APP_ID}"


def expected_files():
    """Every file and link of the package, and what each is: a mode or a link's target."""
    files = {
        "/usr/bin/voxtally": 0o755,
        "/usr/lib/voxtally/install": 0o755,
        "/usr/lib/voxtally/VOXTAL.ex_": 0o644,
        "/usr/lib/voxtally/VOXTAL.txt": "../../share/voxtally/VOXTAL.txt",
        "/usr/lib/voxtally/VOXTAL.hlp": "../../share/voxtally/VOXTAL.hlp",
        "/usr/lib/voxtally/VOXTAL.png": f"../../share/icons/hicolor/32x32/apps/{APP_ID}.png",
        "/usr/share/voxtally/VOXTAL.txt": 0o644,
        "/usr/share/voxtally/VOXTAL.hlp": 0o644,
        f"/usr/share/applications/{APP_ID}.desktop": 0o644,
        f"/usr/share/metainfo/{APP_ID}.metainfo.xml": 0o644,
        f"{icon('scalable')}.svg": 0o644,
        "/usr/share/man/man1/voxtally.1.gz": 0o644,
        "/usr/share/doc/voxtally/copyright": 0o644,
        "/usr/share/doc/voxtally/changelog.Debian.gz": 0o644,
        "/usr/share/lintian/overrides/voxtally": 0o644,
    }
    for size in (16, 24, 32, 48, 64, 128, 256):
        files[f"{icon(f'{size}x{size}')}.png"] = 0o644
    return files


class TestPackage(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        Package.build()

    def field(self, name):
        return run(["dpkg-deb", "-f", Package.deb, name]).stdout.strip()

    def test_control_fields(self):
        self.assertEqual(self.field("Package"), "voxtally")
        self.assertEqual(self.field("Version"), deb_version())
        self.assertEqual(self.field("Architecture"),
                         run(["dpkg", "--print-architecture"]).stdout.strip())
        self.assertEqual(self.field("Section"), "comm")
        self.assertEqual(self.field("Priority"), "optional")
        self.assertRegex(self.field("Maintainer"), r"^[^<>]+ <[^@<> ]+@[^@<> ]+\.[a-z]+>$")
        description = self.field("Description").splitlines()
        self.assertTrue(description[0] and len(description[0]) < 80, description[0])
        self.assertGreater(len(description), 3, "no long description")
        # Computed from the programs by dpkg-shlibdeps, with their lowest versions.
        depends = self.field("Depends")
        for library in ("libc6", "libqt6core6", "libqt6widgets6", "libqt6serialport6",
                        "libqt6printsupport6"):
            self.assertRegex(depends, rf"(^|, ){library} \(>= [^)]+\)", depends)

    def test_file_list(self):
        listing = run(["dpkg-deb", "--contents", Package.deb]).stdout.splitlines()
        found = {}
        for line in listing:
            # drwxr-xr-x root/root 0 2026-12-21 07:11 ./usr/bin/
            mode, owner, _size, _date, _time, name = line.split(None, 5)
            self.assertEqual(owner, "root/root", line)
            name = name[1:]
            if mode.startswith("d"):
                self.assertEqual(mode, "drwxr-xr-x", line)
                continue
            if mode.startswith("l"):
                name, target = name.split(" -> ")
                found[name] = target
            else:
                found[name] = stat.S_IMODE(os.lstat(Package.path(name)).st_mode)
        self.assertEqual(found, expected_files())
        for name, what in found.items():
            if isinstance(what, str):
                target = os.path.normpath(os.path.join(os.path.dirname(name), what))
                self.assertIn(target, found, f"{name} points at nothing in the package")

    def test_the_private_copy_is_the_distribution_folders_program(self):
        # The installer copies VOXTAL.ex_: it must be the dialer that works where it is
        # started, not the one that moves to the user's data directory.
        installed_files = "../share/voxtally".encode("utf-16-le")  # as Qt keeps its strings
        with open(Package.path("/usr/bin/voxtally"), "rb") as packaged:
            self.assertIn(installed_files, packaged.read())
        with open(Package.path("/usr/lib/voxtally/VOXTAL.ex_"), "rb") as private:
            data = private.read()
        self.assertTrue(data.startswith(b"\x7fELF"))
        self.assertNotIn(installed_files, data)
        for name in ("VOXTAL.txt", "VOXTAL.hlp"):
            with open(Package.path(f"/usr/lib/voxtally/{name}"), "rb") as beside, \
                    open(os.path.join(ARGS.source, "resources", name), "rb") as source:
                self.assertEqual(beside.read(), source.read(), name)

    def test_lintian(self):
        result = run(["lintian", "--fail-on", "error,warning", Package.deb])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        tags = [line for line in result.stdout.splitlines() if re.match(r"^[EW]: ", line)]
        self.assertEqual(tags, [], result.stdout)
        # Overrides stay few, each with its reason in the overrides file.
        result = run(["lintian", "--show-overrides", Package.deb])
        overridden = sorted({line.split()[2] for line in result.stdout.splitlines()
                             if line.startswith("O: ")})
        self.assertEqual(overridden, ["initial-upload-closes-no-bugs"], result.stdout)

    def test_desktop_entry(self):
        desktop = Package.path(f"/usr/share/applications/{APP_ID}.desktop")
        result = run(["desktop-file-validate", desktop])
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))
        with open(desktop, encoding="utf-8") as file:
            keys = dict(line.rstrip("\n").split("=", 1) for line in file if "=" in line)
        self.assertEqual(keys["Exec"], "voxtally %u")
        self.assertIn("x-scheme-handler/tel", keys["MimeType"].split(";"))
        self.assertEqual(keys["Icon"], APP_ID)
        self.assertEqual(keys["Type"], "Application")

    def test_appstream(self):
        metainfo = Package.path(f"/usr/share/metainfo/{APP_ID}.metainfo.xml")
        result = run(["appstreamcli", "validate", "--no-net", metainfo])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        # The metadata, the desktop entry and the icons as the installed tree holds them.
        result = run(["appstreamcli", "validate-tree", "--no-net", Package.root])
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(metainfo, encoding="utf-8") as file:
            text = file.read()
        self.assertIn(f"<id>{APP_ID}</id>", text)
        self.assertIn(f'<launchable type="desktop-id">{APP_ID}.desktop</launchable>', text)
        self.assertRegex(text, r"<screenshot type=\"default\">\s*<caption>[^<]+</caption>\s*"
                               r"<image[^>]*>https://[^<]+\.png</image>")
        self.assertRegex(text, rf'<releases>\s*<release version="{re.escape(ARGS.version)}" '
                               r'date="\d{4}-\d\d-\d\d">')
        self.assertIn('<content_rating type="oars-1.1"', text)

    def test_man_page(self):
        page = Package.path("/usr/share/man/man1/voxtally.1.gz")
        environment = dict(os.environ, MANWIDTH="80", LC_ALL="C.UTF-8")
        warnings = run(["man", "--warnings", "-l", page], env=environment)
        self.assertEqual(warnings.returncode, 0, warnings.stderr)
        self.assertEqual(warnings.stderr, "")
        text = run(["man", "-l", page], env=environment).stdout
        for heading in ("SYNOPSIS", "OPTIONS", "WORKING DIRECTORY", "FILES", "EXIT STATUS"):
            self.assertRegex(text, rf"(?m)^{heading}$")
        for mentioned in ("--directory", "--version", "voxtal.ports", "ADDRESS.lst",
                          "PHONE.LOG", "voxtal.ini", "~/.local/share/voxtally",
                          f"Voxtally {ARGS.version}"):
            self.assertIn(mentioned, text)

    def test_dpkg_installs_and_removes_it_cleanly(self):
        root = tempfile.mkdtemp(prefix="voxtally-dpkg-")
        try:
            database = os.path.join(root, "var/lib/dpkg")
            os.makedirs(os.path.join(database, "info"))
            os.makedirs(os.path.join(database, "updates"))
            for name in ("status", "available"):
                open(os.path.join(database, name), "w").close()
            dpkg = ["dpkg", f"--root={root}", "--log=/dev/null", "--force-depends"]
            if os.geteuid() != 0:
                dpkg.append("--force-not-root")
            # The user's own files, which removal must leave alone.
            home = os.path.join(root, "home/ana/.local/share/voxtally")
            os.makedirs(home)
            with open(os.path.join(home, "PHONE.LOG"), "wb") as log:
                log.write(b"x" * 57)

            result = run(dpkg + ["--install", Package.deb])
            self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            installed = {"/" + os.path.relpath(os.path.join(d, f), root)
                         for d, dirs, files in os.walk(os.path.join(root, "usr"))
                         for f in files + [x for x in dirs
                                           if os.path.islink(os.path.join(d, x))]}
            self.assertEqual(installed, set(expected_files()))

            for action in ("--remove", "--purge"):
                result = run(dpkg + [action, "voxtally"])
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
            left = sorted("/" + os.path.relpath(os.path.join(d, f), root)
                          for d, dirs, files in os.walk(root) for f in files + dirs
                          if not os.path.relpath(d, root).startswith("var/lib/dpkg"))
            self.assertEqual(left, [
                "/home", "/home/ana", "/home/ana/.local", "/home/ana/.local/share",
                "/home/ana/.local/share/voxtally", "/home/ana/.local/share/voxtally/PHONE.LOG",
                "/var", "/var/lib", "/var/lib/dpkg",
            ])
            status = run(["dpkg-query", f"--admindir={database}", "-W", "voxtally"])
            self.assertNotEqual(status.returncode, 0, "still known to dpkg: " + status.stdout)
        finally:
            shutil.rmtree(root)


class TestPackagedDialer(unittest.TestCase):
    """/usr/bin/voxtally as unpacked from the package, with its installed files beside it."""

    @classmethod
    def setUpClass(cls):
        Package.build()

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="voxtally-run-")
        self.runtime = os.path.join(self.scratch, "run")
        os.mkdir(self.runtime, 0o700)
        self.started = os.path.join(self.scratch, "started-here")
        os.mkdir(self.started)
        self.environment = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                                XDG_RUNTIME_DIR=self.runtime,
                                XDG_DATA_HOME=os.path.join(self.scratch, "data"),
                                DISPLAY=":voxtally-package-test")
        self.environment.pop("WAYLAND_DISPLAY", None)

    def tearDown(self):
        shutil.rmtree(self.scratch)

    def dialer(self, *arguments, **kwargs):
        return run([Package.path("/usr/bin/voxtally"), *arguments], cwd=self.started,
                   env=self.environment, timeout=120, **kwargs)

    def test_version_and_help_need_no_display(self):
        environment = {k: v for k, v in self.environment.items()
                       if k not in ("QT_QPA_PLATFORM", "DISPLAY")}
        for option in ("--version", "-v"):
            result = run([Package.path("/usr/bin/voxtally"), option], env=environment)
            self.assertEqual((result.returncode, result.stdout),
                             (0, f"voxtally {ARGS.version}\n"), result.stderr)
        result = run([Package.path("/usr/bin/voxtally"), "--help"], env=environment)
        self.assertEqual(result.returncode, 0, result.stderr)
        for mentioned in ("--directory <directory>", "--version", "[link]"):
            self.assertIn(mentioned, result.stdout)

    def test_a_missing_directory_on_the_command_line_is_refused(self):
        missing = os.path.join(self.scratch, "missing")
        result = self.dialer("-C", missing, "tel:+1-212-555-0100")
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertIn(f'"{missing}" cannot be used', result.stderr)
        self.assertFalse(os.path.exists(missing))

    def test_keeps_its_files_in_the_users_data_directory(self):
        # Started from elsewhere with a tel: link, as the desktop starts it: it makes its
        # working directory for the user alone and goes there, leaving where it started alone.
        data = os.path.join(self.scratch, "data", "voxtally")
        errors = tempfile.TemporaryFile(dir=self.scratch)
        dialer = subprocess.Popen([Package.path("/usr/bin/voxtally"), "tel:+1-212-555-0100"],
                                  cwd=self.started, env=self.environment,
                                  stdout=subprocess.DEVNULL, stderr=errors)
        try:
            cwd = f"/proc/{dialer.pid}/cwd"
            deadline = time.monotonic() + 120  # against a hang, not a measure of speed
            while dialer.poll() is None and os.readlink(cwd) != data \
                    and time.monotonic() < deadline:
                time.sleep(0.1)
            if dialer.poll() is not None:
                errors.seek(0)
                self.fail(f"ended with {dialer.returncode}: {errors.read().decode()}")
            self.assertEqual(os.readlink(cwd), data)
            self.assertEqual(stat.S_IMODE(os.stat(data).st_mode), 0o700)
            self.assertEqual(os.listdir(self.started), [])
        finally:
            dialer.send_signal(signal.SIGKILL)
            dialer.wait()
            errors.close()


def main():
    global ARGS, APP_ID
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the source tree")
    parser.add_argument("--build", required=True, help="the release build directory to use")
    parser.add_argument("--version", required=True, help="the project's version")
    parser.add_argument("--release", default="1", help="the Debian revision")
    parser.add_argument("--app-id", required=True, help="the desktop's name for the program")
    parser.add_argument("--cxx", help="the C++ compiler to build with")
    ARGS, rest = parser.parse_known_args()
    APP_ID = ARGS.app_id
    try:
        unittest.main(argv=[sys.argv[0], *rest], verbosity=2)
    finally:
        if Package.root:
            shutil.rmtree(Package.root, ignore_errors=True)


if __name__ == "__main__":
    main()
