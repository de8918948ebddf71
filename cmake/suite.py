#!/usr/bin/env python3
"""What the lists say, for the shell: python3 -m exercises.ask (its help)."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools"))
from exercises.ask import main  # noqa: E402

sys.exit(main())
