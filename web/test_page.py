#!/usr/bin/python3
"""The web page driven in headless Chromium and Firefox: python3 -m exercises.page_test (its help says more). Chromium's
driver comes with the system's interpreter, python3-selenium."""
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tools"))
from exercises.page_test import main  # noqa: E402

sys.exit(main())
