#!/usr/bin/env python3
"""Hostile clients of the score server, for bench/server/wrk.sh (loopback only, bounded in time).

  hostile.py hold PORT SLOW IDLE SECONDS   SLOW connections dripping a byte every 0.5 s and IDLE
                                           that send nothing, all from 127.0.0.2; each one the server
                                           closes or refuses is opened again
  hostile.py many PORT COUNT SECONDS       COUNT idle connections, 30 per source address
                                           (127.1.x.y), held SECONDS; prints "open N" when all are
  hostile.py huge PORT line|head|chunked MB  one request of MB megabytes; prints what was sent
"""
import socket
import sys
import time

TARGET = b"GET /score/score.php?action=get&app_id=3f2504e0-4f89-11d3-9a0c-0305e82c3301 HTTP/1.1\r\nHost: x\r\n"


def connect(port, source):
    s = socket.socket()
    s.setblocking(True)
    s.bind((source, 0))
    s.settimeout(2)
    s.connect(("127.0.0.1", port))
    s.setblocking(False)
    return s


def alive(s):
    try:
        return s.recv(65536) != b""
    except BlockingIOError:
        return True
    except OSError:
        return False


def hold(port, slow, idle, seconds):
    conns = []  # [socket, position in TARGET or None for idle]
    reopened = 0
    end = time.time() + seconds
    while time.time() < end:
        while len(conns) < slow + idle:
            kind = 0 if sum(1 for c in conns if c[1] is not None) < slow else None
            try:
                conns.append([connect(port, "127.0.0.2"), kind])
            except OSError:
                time.sleep(0.01)
                break
        for c in list(conns):
            if c[1] is not None:
                try:
                    c[0].send(TARGET[c[1] % len(TARGET):c[1] % len(TARGET) + 1])
                    c[1] += 1
                except OSError:
                    pass
            if not alive(c[0]):
                c[0].close()
                conns.remove(c)
                reopened += 1
        time.sleep(0.5)
    print(f"held {len(conns)}, reopened {reopened}")


def many(port, count, seconds):
    conns = []
    for i in range(count):
        source = f"127.1.{i // 30 // 250}.{i // 30 % 250 + 1}"
        conns.append(connect(port, source))
    print(f"open {len(conns)}", flush=True)
    time.sleep(seconds)


def huge(port, kind, megabytes):
    s = socket.socket()
    s.connect(("127.0.0.1", port))
    mb = b"x" * (1 << 20)
    start, repeat = {
        "line": (b"GET /", mb),
        "head": (b"GET /healthz HTTP/1.1\r\nHost: x\r\nX-Pad: ", mb),
        "chunked": (b"GET /healthz HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n",
                    b"100000\r\n" + mb + b"\r\n"),
    }[kind]
    sent = 0
    try:
        s.sendall(start)
        for _ in range(megabytes):
            s.sendall(repeat)
            sent += 1
    except OSError:
        pass
    print(f"{kind}: {sent} of {megabytes} MB taken before the server closed")


if __name__ == "__main__":
    mode, port = sys.argv[1], int(sys.argv[2])
    if mode == "hold":
        hold(port, int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5]))
    elif mode == "many":
        many(port, int(sys.argv[3]), float(sys.argv[4]))
    else:
        huge(port, sys.argv[3], int(sys.argv[4]))
