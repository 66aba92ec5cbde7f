#!/usr/bin/python3
"""Listens on the accessibility bus as a screen reader does and prints what it hears when
the focus moves or an object's name or description changes: one JSON line per event with
the object's role, name, description, text and value. Prints "ready" once it listens; ends
when its standard input closes."""
import json
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402


def text_of(obj):
    if "Text" not in obj.get_interfaces():
        return None
    return Atspi.Text.get_text(obj, 0, Atspi.Text.get_character_count(obj))


def value_of(obj):
    if "Value" not in obj.get_interfaces():
        return None
    return Atspi.Value.get_current_value(obj)


def heard(event):
    if event.type.startswith("object:state-changed:focused") and event.detail1 != 1:
        return
    obj = event.source
    try:
        line = {
            "event": event.type,
            "role": obj.get_role_name(),
            "name": obj.get_name(),
            "description": obj.get_description(),
            "text": text_of(obj),
            "value": value_of(obj),
        }
    except GLib.Error as error:
        line = {"event": event.type, "error": str(error)}
    print(json.dumps(line, ensure_ascii=False), flush=True)


def stdin_closed(*_):
    Atspi.event_quit()
    return False


listener = Atspi.EventListener.new(heard)
listener.register("object:state-changed:focused")
listener.register("object:property-change:accessible-name")
listener.register("object:property-change:accessible-description")
GLib.io_add_watch(GLib.IOChannel.unix_new(sys.stdin.fileno()), GLib.PRIORITY_DEFAULT, GLib.IO_HUP | GLib.IO_IN,
                  stdin_closed)
print("ready", flush=True)
Atspi.event_main()
