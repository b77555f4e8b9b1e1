# A virtual X server for the scripts that play a program in a real window: source it, then
#   start_x11 FOLDER              runs Xvfb, which keeps its screen in FOLDER, and exports DISPLAY
#   stop_x11                      ends it
#   window_picture WINDOW FILE    writes the window's part of the screen as a PNG
#   close_window WINDOW           asks the window to close, as its close button would
# They need Xvfb, xdotool and python3 (see packages.txt).

x11_server=
x11_folder=

start_x11() {
    local tool
    for tool in Xvfb xdotool python3; do
        command -v $tool >/dev/null || { echo "$tool is missing (see packages.txt)" >&2; return 1; }
    done
    x11_folder=$1
    Xvfb -displayfd 3 -screen 0 1600x1200x24 -fbdir "$x11_folder" -nolisten tcp \
        3>"$x11_folder/display" 2>"$x11_folder/server.log" &
    x11_server=$!
    for _ in $(seq 50); do [[ -s $x11_folder/display ]] && break; sleep 0.1; done
    [[ -s $x11_folder/display ]] || { cat "$x11_folder/server.log" >&2; echo "Xvfb did not start" >&2; return 1; }
    DISPLAY=":$(cat "$x11_folder/display")"
    export DISPLAY
}

stop_x11() {
    [[ -z $x11_server ]] || kill "$x11_server" 2>/dev/null || true
    x11_server=
}

window_picture() {
    python3 - "$x11_folder/Xvfb_screen0" "$2" "$(xdotool getwindowgeometry --shell "$1")" <<'END'
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
header = struct.unpack('>25I', data[:100])
start, stride = header[0] + header[19] * 12, header[12]
size = dict(line.split('=') for line in sys.argv[3].split())
left, top = int(size['X']), int(size['Y'])
width, height = int(size['WIDTH']), int(size['HEIGHT'])
rows = bytearray()
for y in range(top, top + height):
    line = data[start + y * stride + left * 4:start + y * stride + (left + width) * 4]
    pixels = bytearray(width * 3)
    pixels[0::3], pixels[1::3], pixels[2::3] = line[2::4], line[1::4], line[0::4]
    rows += b'\0' + pixels
def chunk(kind, body):
    return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
open(sys.argv[2], 'wb').write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
                              + chunk(b'IDAT', zlib.compress(rows)) + chunk(b'IEND', b''))
END
}

close_window() {
    python3 - "$1" <<'END'
# What a window manager sends when the close button is pressed.
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary('libX11.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('data', ctypes.c_long * 5), ('padding', ctypes.c_long * 12)]
display = x11.XOpenDisplay(None)
event = ClientMessage(type=33, window=int(sys.argv[1]), format=32,
                      message_type=x11.XInternAtom(display, b'WM_PROTOCOLS', 0))
event.data[0] = x11.XInternAtom(display, b'WM_DELETE_WINDOW', 0)
x11.XSendEvent(display, event.window, 0, 0, ctypes.byref(event))
x11.XFlush(display)
END
}
