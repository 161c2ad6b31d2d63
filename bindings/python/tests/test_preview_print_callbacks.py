"""Preview, printing and the callbacks as Python callables. Without a screen
the viewer stays open after preview() and the test presses its buttons."""

from __future__ import annotations

from pathlib import Path

import pytest

import tessera
from tessera import ViewerButton


def test_print_button_calls_back_then_prints(scratch: Path, monkeypatch: pytest.MonkeyPatch) -> None:
    monkeypatch.setenv("TESSERA_PRINT_TO_PDF", str(scratch / "job-%d.pdf"))
    calls: list[str] = []
    doc = tessera.Document("Callbacks")
    doc.add_page().line(1, 1, 2, 2)
    doc.on_print(lambda: calls.append("print"))
    doc.on_preview_closing(lambda: calls.append("closing"))
    doc.print_options(dialog=False)
    with pytest.warns(tessera.TesseraWarning, match="no display"):
        assert doc.preview() is False, "nothing was shown"
    assert doc.is_open, "without a screen the viewer waits for its buttons"
    doc.press_viewer_button(ViewerButton.PRINT)
    assert calls == ["print"]
    assert list(scratch.glob("job-*.pdf")), "the Print button printed after the callback"
    doc.press_viewer_button(ViewerButton.CLOSE)
    assert calls == ["print", "closing"]
    assert not doc.is_open, "closing the viewer ends the document"
    with tessera.Document("Next"):
        pass


def test_print_event_only_replaces_printing(scratch: Path, monkeypatch: pytest.MonkeyPatch) -> None:
    monkeypatch.setenv("TESSERA_PRINT_TO_PDF", str(scratch / "job-%d.pdf"))
    calls: list[int] = []
    with tessera.Document("Only") as doc:
        doc.add_page()
        doc.on_print(lambda: calls.append(1), only=True)
        doc.preview()
        doc.press_viewer_button(ViewerButton.PRINT)
        assert calls == [1] and not list(scratch.glob("job-*.pdf"))


def test_an_exception_in_a_callback_reaches_the_caller() -> None:
    def fails() -> None:
        raise RuntimeError("from the callback")

    doc = tessera.Document("Raising")
    doc.add_page()
    doc.on_preview_closing(fails)
    doc.preview()
    with pytest.raises(RuntimeError, match="from the callback"):
        doc.press_viewer_button(ViewerButton.CLOSE)
    assert not doc.is_open


def test_print_only_writes_the_job(scratch: Path, monkeypatch: pytest.MonkeyPatch) -> None:
    monkeypatch.setenv("TESSERA_PRINT_TO_PDF", str(scratch / "job-%d.pdf"))
    with tessera.Document("Printed") as doc:
        for _ in range(2):
            doc.add_page().line(1, 1, 2, 2)
        doc.print(dialog=False)
        assert doc.is_open, "printing leaves the document"
    assert len(list(scratch.glob("job-*.pdf"))) == 2, "the engine prints each page as a job of its own"


def test_viewer_buttons_need_a_shown_viewer(doc: tessera.Document) -> None:
    doc.add_page()
    with pytest.raises(tessera.TesseraError):
        doc.press_viewer_button(ViewerButton.PAGE_DOWN)
