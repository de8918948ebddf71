#!/usr/bin/env python3
"""The runtime's record layouts and settings, read off a target's Fortran
compiler: python3 -m exercises.layout (its help says more)."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))
from exercises.layout import main  # noqa: E402

sys.exit(main())
