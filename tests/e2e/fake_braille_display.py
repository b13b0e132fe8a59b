"""A Braille display for the tests, spoken to by BRLTTY's virtual driver over
TCP: it says it has 40 cells, writes every text BRLTTY shows to a log (one
line each: milliseconds since the epoch, a tab, the text), and sends the key
lines written to its key FIFO (such as "Route 3", "LnDn", "FwinRt").
    fake_braille_display.py PORT LOG KEYFIFO"""
import os
import socket
import sys
import threading
import time

port, log_path, fifo_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
server = socket.socket()
server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
server.bind(("127.0.0.1", port))
server.listen(1)
open(log_path + ".ready", "w").close()
connection = None


def send_keys():
    while True:
        with open(fifo_path, encoding="utf-8") as fifo:  # reopened after each writer
            for line in fifo:
                if line.strip() and connection is not None:
                    try:
                        connection.sendall(line.strip().encode() + b"\n")
                    except OSError:
                        pass


threading.Thread(target=send_keys, daemon=True).start()
with open(log_path, "a", encoding="utf-8") as log:
    while True:  # BRLTTY connects again after a restart
        connection, _ = server.accept()
        connection.sendall(b"cells 40\n")
        pending = b""
        while True:
            try:
                data = connection.recv(65536)
            except OSError:
                break
            if not data:
                break
            pending += data
            while b"\n" in pending:
                line, pending = pending.split(b"\n", 1)
                text = line.decode("utf-8", "replace")
                if text.startswith("Visual "):
                    log.write(f"{int(time.time() * 1000)}\t{text[8:-1].rstrip()}\n")
                    log.flush()
