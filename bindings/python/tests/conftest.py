"""Every test gets a scratch directory as its current directory and leaves no
document open behind it (the engine holds one per process)."""

from __future__ import annotations

import os
import sys
from pathlib import Path
from typing import Iterator

import pytest

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parents[1]))
os.environ.setdefault("QT_QPA_PLATFORM", "offscreen")

import tessera  # noqa: E402
from tessera import document as _document  # noqa: E402


@pytest.fixture(autouse=True)
def scratch(tmp_path: Path, monkeypatch: pytest.MonkeyPatch) -> Iterator[Path]:
    monkeypatch.chdir(tmp_path)
    yield tmp_path
    live = _document._live
    if live is not None:
        live.close()
        pytest.fail(f"the test left {live!r} open")


@pytest.fixture
def doc() -> Iterator[tessera.Document]:
    with tessera.Document("Test") as document:
        yield document
