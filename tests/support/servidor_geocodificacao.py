#!/usr/bin/env python3
"""A geocoding service as the map tests need it, on 127.0.0.1.

    servidor_geocodificacao.py --registro ARQUIVO [--resposta MODO]
                               [--atraso SEGUNDOS]

Prints "PORTA <n>" once it listens on a free port. Answers every GET of
/search after SEGUNDOS (0 by default) as MODO says: encontrado (the
default) a list of two places, Nominatim's form, the first at
-23.5558,-46.6623; nenhum an empty list; falha status 500; lixo a body
that is no JSON. Every request is appended to ARQUIVO as one JSON line:
method, path (with its query), headers and body.
"""
import argparse
import json
import sys
import time

import servico_teste

LUGARES = [
    {"place_id": 1, "lat": "-23.5558", "lon": "-46.6623", "display_name": "Rua da Consolação, 100, São Paulo"},
    {"place_id": 2, "lat": "-22.9068", "lon": "-43.1729", "display_name": "outro lugar"},
]


class Servico(servico_teste.Tratador):
    def do_GET(self):
        with open(self.server.registro, "a", encoding="utf-8") as f:
            f.write(json.dumps({"method": self.command, "path": self.path,
                                "headers": {k: v for k, v in self.headers.items()}, "body": ""}) + "\n")
        time.sleep(self.server.atraso)
        modo = self.server.modo
        try:
            if not self.path.startswith("/search"):
                self.envia(404, b"")
            elif modo == "nenhum":
                self.envia(200, b"[]", "application/json")
            elif modo == "falha":
                self.envia(500, b"erro", "text/plain")
            elif modo == "lixo":
                self.envia(200, b"<html>nada</html>", "text/html")
            else:
                self.envia(200, json.dumps(LUGARES).encode("utf-8"), "application/json")
        except (BrokenPipeError, ConnectionResetError):
            pass


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--registro", required=True)
    p.add_argument("--resposta", default="encontrado")
    p.add_argument("--atraso", type=float, default=0.0)
    a = p.parse_args()
    servidor = servico_teste.servidor(Servico)
    servidor.registro, servidor.modo, servidor.atraso = a.registro, a.resposta, a.atraso
    return servico_teste.atende(servidor)


if __name__ == "__main__":
    sys.exit(main())
