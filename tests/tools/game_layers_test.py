"""The folder check of tools/game_layers.py on small trees written here: a sound tree passes,
and each broken rule is named with the file that breaks it."""

import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # leaves no cache beside the tool
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import game_layers  # noqa: E402

# A tree that keeps every rule: the base on the core, features on the base and on each other
# one way, the conductor on top.
SOUND = {
    "game/core/Enums.h": "",
    "game/play/Session.h": '#include "game/core/Enums.h"\n',
    "game/ui/UIManager.h": '#include "game/play/Session.h"\n',
    "game/sea/Boat.cpp": '#include "game/play/Session.h"\n#include "game/ui/UIManager.h"\n',
    "game/sea/Sea.cpp": '#include "game/sea/Boat.h"\n',
    "game/dock/Zone.cpp": '#include "game/sea/Sea.h"\n',
    "game/flow/GameManager.h": '#include "game/play/Session.h"\n',
    "app/Autopilot.cpp": '#include "game/play/Session.h"\n#include "game/sea/Sea.h"\n#include "game/ui/UIManager.h"\n',
    "game/flow/GameScene.cpp": '#include "game/flow/GameManager.h"\n#include "game/dock/Zone.h"\n'
    '#include "game/sea/Boat.h"\n',
    "app/main.cpp": '#include "game/flow/GameManager.h"\n#include "game/sea/Boat.h"\n',
    "tests/game/SeaTest.cpp": '#include "game/flow/GameManager.h"\n#include "game/sea/Stage.h"\n',
}


def faults_of(extra):
    with tempfile.TemporaryDirectory() as root:
        for rel, text in {**SOUND, **extra}.items():
            path = os.path.join(root, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        _, graph, _, faults = game_layers.check(root)
        return graph, faults


class FolderGraph(unittest.TestCase):
    def test_a_sound_tree_passes_with_its_arrows(self):
        graph, faults = faults_of({})
        self.assertEqual(faults, [])
        self.assertEqual(graph["dock"], {"sea"})
        self.assertEqual(graph["flow"], {"play", "dock", "sea"})

    def test_each_broken_rule_is_named_with_the_file(self):
        cases = [
            ("two features include each other",
             {"game/sea/Stage.cpp": '#include "game/dock/Zone.h"\n'}, "a loop of includes among: dock, sea"),
            ("a feature includes the conductor",
             {"game/dock/Zone_Next.cpp": '#include "game/flow/GameScene.h"\n'}, "game/dock/Zone_Next.cpp"),
            ("the base includes a feature",
             {"game/ui/UIInGame.cpp": '#include "game/sea/Boat.h"\n'}, "game/ui/UIInGame.cpp"),
            ("the base includes the conductor",
             {"game/save/Save.cpp": '#include "game/flow/GameScene.h"\n'}, "game/save/Save.cpp"),
            ("a tool includes the game manager",
             {"tools/viewer.cpp": '#include "game/flow/GameManager.h"\n'}, "tools/viewer.cpp"),
            ("the autopilot includes the game manager",
             {"app/AutopilotDock.cpp": '#include "game/flow/GameManager.h"\n'}, "app/AutopilotDock.cpp"),
            ("the autopilot includes a feature's screen",
             {"app/AutopilotAquarium.cpp": '#include "game/aquarium/UIAquarium.h"\n'}, "app/AutopilotAquarium.cpp"),
            ("a feature includes a class of the sea",
             {"game/dock/Zone_Sell.cpp": '#include "game/sea/FishingLoad.h"\n'}, "game/dock/Zone_Sell.cpp"),
            ("a feature header includes a class of the sea",
             {"game/merchant/Ship.h": '#include "game/sea/Stage.h"\n'}, "game/merchant/Ship.h"),
            ("a feature includes the fish class",
             {"game/dock/Zone_Destroy.cpp": '#include "game/sea/Fish.h"\n'}, "game/dock/Zone_Destroy.cpp"),
            ("a feature includes the unique fish class",
             {"game/merchant/Ship.cpp": '#include "game/sea/Fish_Unique.h"\n'}, "game/merchant/Ship.cpp"),
            ("a feature includes the camera follow class",
             {"game/dock/Zone_Next.cpp": '#include "game/sea/CameraFollow.h"\n'}, "game/dock/Zone_Next.cpp"),
            ("a feature header includes the character class",
             {"game/events/Castaway.h": '#include "game/sea/Character.h"\n'}, "game/events/Castaway.h"),
            ("a feature includes the ragdoll class",
             {"game/aquarium/Tank.cpp": '#include "game/sea/RagdollController.h"\n'}, "game/aquarium/Tank.cpp"),
        ]
        for name, extra, named in cases:
            with self.subTest(name):
                _, faults = faults_of(extra)
                self.assertTrue(any(named in fault for fault in faults), faults)

    def test_other_features_may_include_the_public_face_of_the_sea(self):
        public = {f"game/items/Use{i}.cpp": f'#include "game/sea/{name}"\n'
                  for i, name in enumerate(sorted(game_layers.SEA_PUBLIC))}
        graph, faults = faults_of(public)
        self.assertEqual(faults, [])
        self.assertEqual(graph["items"], {"sea"})

    def test_a_commented_out_include_is_no_arrow(self):
        graph, faults = faults_of({"game/sea/Stage.cpp": '// #include "game/dock/Zone.h"\n'})
        self.assertEqual(faults, [])
        self.assertNotIn("dock", graph["sea"])


if __name__ == "__main__":
    unittest.main()
