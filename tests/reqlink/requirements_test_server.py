#!/usr/bin/env python3
"""A scripted HTTPS server on 127.0.0.1 for the requirements-tool link tests.

Usage: requirements_test_server.py CERT KEY SCRIPT RECORD_DIR

Prints the port it listens on, then serves one connection after another. The
n-th request (from 0) is recorded byte for byte in RECORD_DIR/request-n.bin and
answered with the n-th entry of the JSON list in SCRIPT (the last entry once
the list is used up). An entry is an object with "status" (default 200),
"body" (a string, default empty), "size" (a body of that many bytes of "x")
"hang" (true: answer nothing until the client goes away), "trickle" (a body of
that many bytes of "x", sent one byte every "interval" seconds, default 0.2),
"header" (one more header line of that many bytes of "x") and "headers" (that
many more header lines of 1,000 bytes each).
"""
import json
import os
import socket
import ssl
import sys
import time


def read_request(conn):
    data = b""
    while b"\r\n\r\n" not in data:
        chunk = conn.recv(65536)
        if not chunk:
            return data
        data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    length = 0
    expect = False
    for line in head.split(b"\r\n")[1:]:
        name, _, value = line.partition(b":")
        if name.strip().lower() == b"content-length":
            length = int(value.strip())
        if name.strip().lower() == b"expect" and value.strip().lower() == b"100-continue":
            expect = True
    if expect and len(body) < length:
        conn.sendall(b"HTTP/1.1 100 Continue\r\n\r\n")
    while len(body) < length:
        chunk = conn.recv(65536)
        if not chunk:
            break
        body += chunk
        data += chunk
    return data


def answer(conn, entry):
    if entry.get("hang"):
        while conn.recv(65536):
            pass
        return
    body = entry.get("body", "").encode("utf-8")
    if "size" in entry:
        body = b"x" * entry["size"]
    if "trickle" in entry:
        body = b"x" * entry["trickle"]
    status = entry.get("status", 200)
    conn.sendall(b"HTTP/1.1 %d Scripted\r\nContent-Type: application/json\r\n" % status)
    if "header" in entry:
        conn.sendall(b"X-Filler: " + b"x" * entry["header"] + b"\r\n")
    for n in range(entry.get("headers", 0)):
        conn.sendall(b"X-Filler-%d: " % n + b"x" * 1000 + b"\r\n")
    conn.sendall(b"Content-Length: %d\r\nConnection: close\r\n\r\n" % len(body))
    if "trickle" not in entry:
        conn.sendall(body)
        return
    for byte in body:
        conn.sendall(bytes([byte]))
        time.sleep(entry.get("interval", 0.2))


def main():
    cert, key, script, record_dir = sys.argv[1:5]
    with open(script, encoding="utf-8") as f:
        entries = json.load(f)
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind(("127.0.0.1", 0))
    listener.listen(8)
    print(listener.getsockname()[1], flush=True)
    count = 0
    while True:
        raw, _ = listener.accept()
        try:
            conn = context.wrap_socket(raw, server_side=True)
        except (ssl.SSLError, OSError):
            raw.close()
            continue
        try:
            request = read_request(conn)
            if request:
                with open(os.path.join(record_dir, "request-%d.bin" % count), "wb") as f:
                    f.write(request)
                entry = entries[min(count, len(entries) - 1)]
                # A client that stops reading a reply it refuses ends the answer with an
                # error: the next request still takes the next entry.
                count += 1
                answer(conn, entry)
        except (ssl.SSLError, OSError):
            pass
        finally:
            try:
                conn.close()
            except OSError:
                pass


if __name__ == "__main__":
    main()
