#!/usr/bin/python3
"""x_window_property.py WINDOW_ID PROPERTY: prints a property of an X window on $DISPLAY.

_NET_WM_ICON prints the sizes of the icons it holds ("16x16 32x32 ..."); a property of 8-bit
strings (WM_CLASS) prints its strings, one a line; nothing when the window has no such property.
It reads through libX11 itself, so the tests need no X utilities.
"""
import ctypes
import ctypes.util
import sys

X11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
X11.XOpenDisplay.restype = ctypes.c_void_p
X11.XOpenDisplay.argtypes = [ctypes.c_char_p]
X11.XInternAtom.restype = ctypes.c_ulong
X11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
X11.XGetWindowProperty.argtypes = [
    ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long, ctypes.c_int,
    ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_int),
    ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_ulong),
    ctypes.POINTER(ctypes.c_void_p)]
X11.XFree.argtypes = [ctypes.c_void_p]
ANY_PROPERTY_TYPE = 0


def icon_sizes(values):
    """Each icon of _NET_WM_ICON is its width, its height, then width x height pixels."""
    sizes = []
    at = 0
    while at + 1 < len(values):
        width, height = values[at], values[at + 1]
        sizes.append(f"{width}x{height}")
        at += 2 + width * height
    return " ".join(sizes)


def main():
    window, name = int(sys.argv[1], 0), sys.argv[2]
    display = X11.XOpenDisplay(None)
    if not display:
        sys.exit("cannot open the display")
    atom = X11.XInternAtom(display, name.encode(), True)
    if not atom:
        return
    kind, bits = ctypes.c_ulong(), ctypes.c_int()
    count, left, data = ctypes.c_ulong(), ctypes.c_ulong(), ctypes.c_void_p()
    status = X11.XGetWindowProperty(display, window, atom, 0, 1 << 24, False, ANY_PROPERTY_TYPE,
                                    ctypes.byref(kind), ctypes.byref(bits), ctypes.byref(count),
                                    ctypes.byref(left), ctypes.byref(data))
    if status != 0 or not data:
        return
    if bits.value == 32:  # the client gets 32-bit items as longs
        values = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))[:count.value]
        print(icon_sizes(values) if name == "_NET_WM_ICON" else " ".join(map(str, values)))
    elif bits.value == 8:
        strings = ctypes.string_at(data, count.value).split(b"\0")
        print("\n".join(part.decode("latin-1") for part in strings if part))
    X11.XFree(data)


if __name__ == "__main__":
    main()
