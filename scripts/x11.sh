# A virtual X server for the scripts that play a program in a real window: source it, then
#   start_x11 FOLDER [WxH]        runs Xvfb, which keeps its screen of WxH (1600x1200) in FOLDER, and exports
#                                 DISPLAY
#   start_window_manager          runs openbox on it, which frames each window with a title bar
#   stop_x11                      ends both
#   window_picture WINDOW FILE    writes the window's part of the screen as a PNG
#   close_window WINDOW           asks the window to close, as its close button would
#   window_state WINDOW add|remove maximized|fullscreen
#                                 asks the window manager to change the window's state, as a title bar would
# They need Xvfb, xdotool, python3 and x11-utils, and for a window manager openbox (see packages.txt).

x11_server=
x11_folder=
x11_window_manager=

start_x11() {
    local tool
    for tool in Xvfb xdotool python3; do
        command -v $tool >/dev/null || { echo "$tool is missing (see packages.txt)" >&2; return 1; }
    done
    x11_folder=$1
    Xvfb -displayfd 3 -screen 0 "${2:-1600x1200}x24" -fbdir "$x11_folder" -nolisten tcp \
        3>"$x11_folder/display" 2>"$x11_folder/server.log" &
    x11_server=$!
    for _ in $(seq 50); do [[ -s $x11_folder/display ]] && break; sleep 0.1; done
    [[ -s $x11_folder/display ]] || { cat "$x11_folder/server.log" >&2; echo "Xvfb did not start" >&2; return 1; }
    DISPLAY=":$(cat "$x11_folder/display")"
    export DISPLAY
}

start_window_manager() {
    command -v openbox >/dev/null || { echo "openbox is missing (see packages.txt)" >&2; return 1; }
    openbox --sm-disable >"$x11_folder/window_manager.log" 2>&1 &
    x11_window_manager=$!
    # It is at work once it names itself on the root window.
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return
        sleep 0.1
    done
    cat "$x11_folder/window_manager.log" >&2
    echo "openbox did not start" >&2
    return 1
}

stop_x11() {
    [[ -z $x11_window_manager ]] || kill "$x11_window_manager" 2>/dev/null || true
    x11_window_manager=
    [[ -z $x11_server ]] || kill "$x11_server" 2>/dev/null || true
    x11_server=
}

window_picture() {
    # xwininfo, since xdotool adds a window manager's frame to the place once more.
    python3 - "$x11_folder/Xvfb_screen0" "$2" "$(xwininfo -id "$1")" <<'END'
import re, struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
header = struct.unpack('>25I', data[:100])
start, stride = header[0] + header[19] * 12, header[12]
info = dict(re.findall(r'^\s*([A-Za-z -]+):\s*(-?\d+)\s*$', sys.argv[3], re.M))
left, top = int(info['Absolute upper-left X']), int(info['Absolute upper-left Y'])
width, height = int(info['Width']), int(info['Height'])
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
    x11_client_message close "$1"
}

window_state() {
    x11_client_message "$@"
}

# x11_client_message close WINDOW, or x11_client_message WINDOW add|remove maximized|fullscreen: what a window
# manager sends when the close button is pressed, or what a title bar's buttons send to the manager.
x11_client_message() {
    python3 - "$@" <<'END'
import ctypes, sys
x11 = ctypes.cdll.LoadLibrary('libX11.so.6')
x11.XOpenDisplay.restype = ctypes.c_void_p
x11.XInternAtom.restype = ctypes.c_ulong
x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
x11.XDefaultRootWindow.restype = ctypes.c_ulong
x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
x11.XFlush.argtypes = [ctypes.c_void_p]
class ClientMessage(ctypes.Structure):
    _fields_ = [('type', ctypes.c_int), ('serial', ctypes.c_ulong), ('send_event', ctypes.c_int),
                ('display', ctypes.c_void_p), ('window', ctypes.c_ulong), ('message_type', ctypes.c_ulong),
                ('format', ctypes.c_int), ('data', ctypes.c_long * 5), ('padding', ctypes.c_long * 12)]
display = x11.XOpenDisplay(None)
atom = lambda name: x11.XInternAtom(display, name.encode(), 0)
if sys.argv[1] == 'close':
    event = ClientMessage(type=33, window=int(sys.argv[2], 0), format=32, message_type=atom('WM_PROTOCOLS'))
    event.data[0] = atom('WM_DELETE_WINDOW')
    x11.XSendEvent(display, event.window, 0, 0, ctypes.byref(event))
else:
    event = ClientMessage(type=33, window=int(sys.argv[1], 0), format=32, message_type=atom('_NET_WM_STATE'))
    event.data[0] = 1 if sys.argv[2] == 'add' else 0
    if sys.argv[3] == 'maximized':
        event.data[1], event.data[2] = atom('_NET_WM_STATE_MAXIMIZED_VERT'), atom('_NET_WM_STATE_MAXIMIZED_HORZ')
    else:
        event.data[1] = atom('_NET_WM_STATE_FULLSCREEN')
    event.data[3] = 1
    # To the root, where the manager hears it: SubstructureRedirectMask | SubstructureNotifyMask.
    x11.XSendEvent(display, x11.XDefaultRootWindow(display), 0, (1 << 20) | (1 << 19), ctypes.byref(event))
x11.XFlush(display)
END
}
