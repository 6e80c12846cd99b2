#!/usr/bin/env python3
"""scripts/check-layers passes on the tree and fails, naming file and line, on includes that run
against ARCHITECTURE.md. Each case copies the checked folders and breaks one include."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
SCRIPT = os.path.join(ROOT, "scripts", "check-layers")


def run(root):
    return subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)


class CheckLayersTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.mkdtemp(prefix="sr-layers-")
        cls.clean = os.path.join(cls.tmp, "clean")
        os.mkdir(cls.clean)
        shutil.copy(os.path.join(ROOT, "ARCHITECTURE.md"), cls.clean)
        for top in ("app", "engine", "game"):
            shutil.copytree(os.path.join(ROOT, top), os.path.join(cls.clean, top))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.tmp)

    def test_tree_follows_its_layers(self):
        result = run(ROOT)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_breaking_includes_are_reported_with_file_and_line(self):
        cases = [
            # file that gets the include, line appended, expected words of the report
            ("game/core/LevelManager.h", '#include "game/match/GameLogicManager.h"', "above it"),
            ("game/fighter/Stickman.h", '#include "game/weapons/Weapon.h"', "game/weapons"),
            ("engine/core/Scene.h", '#include "game/core/ServiceLocator.h"', "above it"),
            ("engine/render/Camera.h", '#include "engine/physics/Rigidbody2D.h"', "beside it"),
            ("game/hud/UIManager.cpp", "#include <SDL.h>", "only the engine"),
            ("game/weapons/Weapon.cpp", "#include <box2d/box2d.h>", "only the engine"),
            ("game/core/LevelManager.cpp", '#include "game/nowhere/Thing.h"', "in no layer"),
        ]
        for index, (path, line, expected) in enumerate(cases):
            with self.subTest(path=path, include=line):
                tree = os.path.join(self.tmp, f"case{index}")
                shutil.copytree(self.clean, tree)
                with open(os.path.join(tree, path), encoding="utf-8") as f:
                    count = sum(1 for _ in f)
                with open(os.path.join(tree, path), "a", encoding="utf-8") as f:
                    f.write(line + "\n")
                result = run(tree)
                self.assertEqual(result.returncode, 1, result.stdout)
                self.assertIn(f"{path}:{count + 1}:", result.stdout)
                self.assertIn(expected, result.stdout)

    def test_folder_outside_every_layer_is_reported(self):
        tree = os.path.join(self.tmp, "newfolder")
        shutil.copytree(self.clean, tree)
        os.mkdir(os.path.join(tree, "game", "gadgets"))
        with open(os.path.join(tree, "game", "gadgets", "Rope.h"), "w") as f:
            f.write("#pragma once\n")
        result = run(tree)
        self.assertEqual(result.returncode, 1)
        self.assertIn("game/gadgets/Rope.h: its folder is in no layer", result.stdout)


if __name__ == "__main__":
    unittest.main()
