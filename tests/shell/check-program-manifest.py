"""The application manifest in the programs' resources: curvello.exe carries
one (RT_MANIFEST, id 1) that names Windows 7 to 11 and asks for per-monitor
DPI awareness, without the Common Controls 6 dependency that would give the
classic controls visual styles; curvello16.exe, a Windows 3.1 program,
carries none.

    check-program-manifest.py CURVELLO_EXE VERSION [CURVELLO16_EXE]

(the 64-bit tree has no curvello16.exe).

Under Wine every process is per-monitor aware whatever it carries, so the
manifest is read here from the file, as Windows reads it at the start.
"""
import sys
import unittest
import xml.etree.ElementTree as ElementTree

import pefile

PROGRAM, VERSION = sys.argv[1:3]
PROGRAM16 = sys.argv[3] if len(sys.argv) > 3 else None
RT_MANIFEST = 24
CREATEPROCESS_MANIFEST_RESOURCE_ID = 1

ASSEMBLY = "{urn:schemas-microsoft-com:asm.v1}"
COMPATIBILITY = "{urn:schemas-microsoft-com:compatibility.v1}"
ASM_V3 = "{urn:schemas-microsoft-com:asm.v3}"
SETTINGS_2005 = "{http://schemas.microsoft.com/SMI/2005/WindowsSettings}"
SETTINGS_2016 = "{http://schemas.microsoft.com/SMI/2016/WindowsSettings}"

# The supportedOS ids Microsoft's "Application manifests" page gives.
SUPPORTED_OS = {
    "Windows 7": "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "Windows 8": "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",
    "Windows 8.1": "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "Windows 10 and 11": "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",
}


def manifests(path):
    """The RT_MANIFEST resources of a PE file: {id: [data of each language]}."""
    pe = pefile.PE(path, fast_load=True)
    pe.parse_data_directories(directories=[pefile.DIRECTORY_ENTRY["IMAGE_DIRECTORY_ENTRY_RESOURCE"]])
    found = {}
    resources = pe.DIRECTORY_ENTRY_RESOURCE.entries if hasattr(pe, "DIRECTORY_ENTRY_RESOURCE") else []
    for kind in resources:
        if kind.id != RT_MANIFEST:
            continue
        for entry in kind.directory.entries:
            for language in entry.directory.entries:
                data = language.data.struct
                found.setdefault(entry.id, []).append(pe.get_data(data.OffsetToData, data.Size))
    return found


class Curvello(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.found = manifests(PROGRAM)

    def manifest(self):
        self.assertEqual(list(self.found), [CREATEPROCESS_MANIFEST_RESOURCE_ID])
        self.assertEqual(len(self.found[CREATEPROCESS_MANIFEST_RESOURCE_ID]), 1, "one language")
        # Well-formed, or Windows refuses to start the program at all.
        return ElementTree.fromstring(self.found[CREATEPROCESS_MANIFEST_RESOURCE_ID][0])

    def test_is_an_assembly_of_the_programs_version(self):
        root = self.manifest()
        self.assertEqual(root.tag, ASSEMBLY + "assembly")
        self.assertEqual(root.get("manifestVersion"), "1.0")
        identity = root.findall(ASSEMBLY + "assemblyIdentity")
        self.assertEqual(len(identity), 1)
        self.assertEqual(identity[0].get("type"), "win32")
        # Four numbers: Windows takes no other form of an assembly's version.
        major, minor = VERSION.split(".")[:2]
        self.assertEqual(identity[0].get("version"), f"{major}.{minor}.0.0")

    def test_names_windows_7_to_11(self):
        found = [os.get("Id") for os in self.manifest().iterfind(
            f"{COMPATIBILITY}compatibility/{COMPATIBILITY}application/{COMPATIBILITY}supportedOS")]
        self.assertEqual(sorted(found), sorted(SUPPORTED_OS.values()))

    def test_asks_for_per_monitor_awareness(self):
        settings = self.manifest().findall(f"{ASM_V3}application/{ASM_V3}windowsSettings")
        self.assertEqual(len(settings), 1)
        # Windows 8.1 reads dpiAware; Windows 10 from 1607 dpiAwareness, the
        # first value it knows: PerMonitorV2 from 1703, PerMonitor before.
        aware = settings[0].findall(SETTINGS_2005 + "dpiAware")
        awareness = settings[0].findall(SETTINGS_2016 + "dpiAwareness")
        self.assertEqual([element.text.strip() for element in aware], ["true/pm"])
        self.assertEqual(len(awareness), 1)
        self.assertEqual([value.strip() for value in awareness[0].text.split(",")], ["PerMonitorV2", "PerMonitor"])

    def test_leaves_the_classic_controls_alone(self):
        # Visual styles come only with a dependency on Common Controls 6.
        root = self.manifest()
        self.assertEqual(root.findall(f".//{ASSEMBLY}dependency"), [])
        self.assertEqual(root.findall(f".//{ASSEMBLY}dependentAssembly"), [])


@unittest.skipUnless(PROGRAM16, "no curvello16.exe in this tree")
class Curvello16(unittest.TestCase):
    def test_carries_no_manifest(self):
        self.assertEqual(manifests(PROGRAM16), {})


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
