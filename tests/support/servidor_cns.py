#!/usr/bin/env python3
"""The national health-card services as the tests need them, on 127.0.0.1.

    servidor_cns.py --registro ARQUIVO --resposta ARQUIVO

Prints "PORTA <n>" once it listens on a free port. Every POST is appended to
the registro file as one JSON line (path, headers, body) and answered from
the resposta file as it stands at that moment: its first line is
"<status> <seconds to wait>", the rest is the body sent.
"""
import argparse
import http.server
import json
import sys
import time


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--registro", required=True)
    p.add_argument("--resposta", required=True)
    a = p.parse_args()

    class Tratador(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_POST(self):
            corpo = self.rfile.read(int(self.headers.get("Content-Length", "0")))
            with open(a.registro, "a", encoding="utf-8") as f:
                f.write(json.dumps({"path": self.path, "headers": dict(self.headers),
                                    "body": corpo.decode("utf-8", "replace")}) + "\n")
            with open(a.resposta, "rb") as f:
                dados = f.read()
            cabeca, _, resto = dados.partition(b"\n")
            status, espera = cabeca.split()
            time.sleep(float(espera))
            try:
                self.send_response(int(status))
                self.send_header("Content-Type", "text/xml; charset=utf-8")
                self.send_header("Content-Length", str(len(resto)))
                self.end_headers()
                self.wfile.write(resto)
            except (BrokenPipeError, ConnectionResetError):
                pass

    servidor = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Tratador)
    print("PORTA %d" % servidor.server_address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
