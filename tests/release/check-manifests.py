"""The manifests beside the release packages: winget's four YAML files and
Scoop's JSON parse, carry the version of project() and the SHA-256 of the
packages as their .sha256 files give it.

    check-manifests.py PACKAGE_FOLDER PACKAGE_NAME VERSION PROGRAM_LIST [X86_FOLDER X86_NAME]

PROGRAM_LIST names the programs in the packages, one a line ("NAME.exe",
a tab, where the build made it). The packages are 32-bit (x86) or, when
PACKAGE_NAME ends in -win64, 64-bit (x64). X86_FOLDER and X86_NAME are the
32-bit packages that a 64-bit tree's manifests list beside its own: then
every manifest lists both architectures, each with its own packages.
"""
import json
import os
import sys
import unittest

import yaml

FOLDER, NAME, VERSION, PROGRAM_LIST = sys.argv[1:5]


def programs_of(program_list):
    with open(program_list) as programs:
        return [line.split("\t")[0] for line in programs if line.strip()]


PROGRAMS = programs_of(PROGRAM_LIST)
MANIFESTS = os.path.join(FOLDER, "manifests")
# The packages each architecture has: its folder, its name and its programs.
ARCHITECTURE = "x64" if NAME.endswith("-win64") else "x86"
PACKAGES = {ARCHITECTURE: (FOLDER, NAME, PROGRAMS)}
if len(sys.argv) > 5:
    X86_FOLDER, X86_NAME = sys.argv[5:7]
    # The 32-bit tree's list of its programs, beside its packages folder.
    x86_list = os.path.join(os.path.dirname(X86_FOLDER), "tests", "release", "ReleasePrograms.txt")
    PACKAGES["x86"] = (X86_FOLDER, X86_NAME, programs_of(x86_list))
# Scoop's names of the architectures.
SCOOP_ARCHITECTURES = {"x86": "32bit", "x64": "64bit"}
IDENTIFIER = "Ferrowind.Curvello"
# The files of a multi-file winget manifest, by their ManifestType.
WINGET_FILES = {
    "version": IDENTIFIER + ".yaml",
    "installer": IDENTIFIER + ".installer.yaml",
    "defaultLocale": IDENTIFIER + ".locale.en-US.yaml",
    "locale": IDENTIFIER + ".locale.de-DE.yaml",
}


def checksum(package, folder=FOLDER):
    with open(os.path.join(folder, package + ".sha256")) as file:
        digest, name = file.read().split()
    assert name == package, name
    return digest.lower()


def winget(kind):
    with open(os.path.join(MANIFESTS, "winget", WINGET_FILES[kind])) as file:
        return yaml.safe_load(file)


class Winget(unittest.TestCase):
    def test_every_file_names_the_package_its_version_and_its_type(self):
        schemas = set()
        for kind in WINGET_FILES:
            with self.subTest(kind=kind):
                manifest = winget(kind)
                self.assertEqual(manifest["PackageIdentifier"], IDENTIFIER)
                # A text, never the number that an unquoted 1.6 would be.
                self.assertEqual(manifest["PackageVersion"], VERSION)
                self.assertEqual(manifest["ManifestType"], kind)
                schemas.add(manifest["ManifestVersion"])
        self.assertEqual(len(schemas), 1, schemas)
        self.assertEqual(winget("version")["DefaultLocale"], winget("defaultLocale")["PackageLocale"])

    def test_installers_carry_the_packages_checksums(self):
        entries = winget("installer")["Installers"]
        installers = {(entry["Architecture"], entry["InstallerType"]): entry for entry in entries}
        self.assertEqual(len(installers), len(entries), "an architecture lists an installer type twice")
        self.assertEqual(set(installers), {(arch, kind) for arch in PACKAGES for kind in ("nullsoft", "zip")})
        for arch, (folder, name, programs) in PACKAGES.items():
            for kind, package in (("nullsoft", name + ".exe"), ("zip", name + ".zip")):
                with self.subTest(package=package):
                    installer = installers[(arch, kind)]
                    self.assertEqual(installer["InstallerSha256"].lower(), checksum(package, folder))
                    self.assertEqual(installer["InstallerUrl"], "${RELEASE_URL}/" + package)
            nested = [entry["RelativeFilePath"] for entry in installers[(arch, "zip")]["NestedInstallerFiles"]]
            self.assertEqual(nested, [name + "\\" + program for program in programs])

    def test_locales_describe_the_package(self):
        for kind in ("defaultLocale", "locale"):
            with self.subTest(kind=kind):
                manifest = winget(kind)
                for field in ("Publisher", "PackageName", "License", "ShortDescription"):
                    self.assertTrue(manifest.get(field), field)


class Scoop(unittest.TestCase):
    def test_manifest_carries_the_version_the_zip_and_its_programs(self):
        with open(os.path.join(MANIFESTS, "scoop", "curvello.json")) as file:
            manifest = json.load(file)
        self.assertEqual(manifest["version"], VERSION)
        if len(PACKAGES) == 1:
            zips = {ARCHITECTURE: manifest}
        else:
            # Each architecture's ZIP in its own entry, none at the top.
            self.assertNotIn("url", manifest)
            self.assertEqual(set(manifest["architecture"]), {SCOOP_ARCHITECTURES[arch] for arch in PACKAGES})
            zips = {arch: manifest["architecture"][SCOOP_ARCHITECTURES[arch]] for arch in PACKAGES}
        for arch, (folder, name, programs) in PACKAGES.items():
            with self.subTest(architecture=arch):
                entry = zips[arch]
                self.assertEqual(entry["url"], "${RELEASE_URL}/" + name + ".zip")
                self.assertEqual(entry["hash"].lower(), checksum(name + ".zip", folder))
                self.assertEqual(entry["extract_dir"], name)
                self.assertEqual(entry["bin"], programs)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
