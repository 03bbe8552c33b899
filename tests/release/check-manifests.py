"""The manifests beside the release packages: winget's four YAML files and
Scoop's JSON parse, carry the version of project() and the SHA-256 of the
packages as their .sha256 files give it.

    check-manifests.py PACKAGE_FOLDER PACKAGE_NAME VERSION PROGRAM_LIST

PROGRAM_LIST names the programs in the packages, one a line ("NAME.exe",
a tab, where the build made it).
"""
import json
import os
import sys
import unittest

import yaml

FOLDER, NAME, VERSION, PROGRAM_LIST = sys.argv[1:5]
with open(PROGRAM_LIST) as programs:
    PROGRAMS = [line.split("\t")[0] for line in programs if line.strip()]
MANIFESTS = os.path.join(FOLDER, "manifests")
IDENTIFIER = "Ferrowind.Curvello"
# The files of a multi-file winget manifest, by their ManifestType.
WINGET_FILES = {
    "version": IDENTIFIER + ".yaml",
    "installer": IDENTIFIER + ".installer.yaml",
    "defaultLocale": IDENTIFIER + ".locale.en-US.yaml",
    "locale": IDENTIFIER + ".locale.de-DE.yaml",
}


def checksum(package):
    with open(os.path.join(FOLDER, package + ".sha256")) as file:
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
        installers = {entry["InstallerType"]: entry for entry in winget("installer")["Installers"]}
        self.assertEqual(set(installers), {"nullsoft", "zip"})
        for kind, package in (("nullsoft", NAME + ".exe"), ("zip", NAME + ".zip")):
            with self.subTest(package=package):
                self.assertEqual(installers[kind]["InstallerSha256"].lower(), checksum(package))
                self.assertEqual(installers[kind]["InstallerUrl"], "${RELEASE_URL}/" + package)
        nested = [entry["RelativeFilePath"] for entry in installers["zip"]["NestedInstallerFiles"]]
        self.assertEqual(nested, [NAME + "\\" + program for program in PROGRAMS])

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
        self.assertEqual(manifest["url"], "${RELEASE_URL}/" + NAME + ".zip")
        self.assertEqual(manifest["hash"].lower(), checksum(NAME + ".zip"))
        self.assertEqual(manifest["extract_dir"], NAME)
        self.assertEqual(manifest["bin"], PROGRAMS)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
