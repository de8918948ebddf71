#!/usr/bin/env python3
"""The web page's folder and archive: python3 -m exercises.bundle (its help says more)."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools"))
from exercises.bundle import main  # noqa: E402

sys.exit(main())
