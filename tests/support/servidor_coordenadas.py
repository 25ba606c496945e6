#!/usr/bin/env python3
"""The central coordinates service and a map tile server, as the tests need
them, on 127.0.0.1.

    servidor_coordenadas.py --registro ARQUIVO [--resposta MODO]
                            [--tls CERTIFICADO CHAVE]

Prints "PORTA <n>" once it listens on a free port. Serves:
  GET  /ws/AtlzCrd.exe/wsdl/IAtlzCrd  the service description, whose
                                      soap:address is this server's endpoint
  POST /ws/AtlzCrd.exe/soap/IAtlzCrd  the operation's reply (see MODO)
  GET  /ladrilhos/<z>/<x>/<y>.png     a map tile (a grey PNG)
With --tls it speaks HTTPS with that certificate. Every request is appended to ARQUIVO as one JSON line: method, path,
headers and body (text).

MODO: ok (the default) and OK answer that text; falha answers a SOAP fault (status
500, falha200 the same with 200);
erro500 answers status 500 with an empty body; semendereco serves a
description without soap:address; ftp redirects the description to an FTP
address; desvio redirects the description to its real place first.
"""
import argparse
import json
import ssl
import struct
import sys
import zlib

import servico_teste

WSDL = "/ws/AtlzCrd.exe/wsdl/IAtlzCrd"
SOAP = "/ws/AtlzCrd.exe/soap/IAtlzCrd"


def descricao(porta, com_endereco):
    endereco = ('<soap:address location="http://127.0.0.1:%d%s"/>' % (porta, SOAP)) if com_endereco else ""
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" '
            'xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" name="IAtlzCrdservice" '
            'targetNamespace="http://tempuri.org/">'
            '<service name="IAtlzCrdservice"><port name="IAtlzCrdPort" binding="IAtlzCrdbinding">'
            + endereco + '</port></service></definitions>').encode("utf-8")


def resposta(texto):
    return ('<?xml version="1.0" encoding="utf-8"?>'
            '<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" '
            'xmlns:xsd="http://www.w3.org/2001/XMLSchema" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
            '<SOAP-ENV:Body><NS1:atlzResponse xmlns:NS1="urn:uAtlzCrdIntf-IAtlzCrd">'
            '<return xsi:type="xsd:string">%s</return>'
            '</NS1:atlzResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>' % texto).encode("utf-8")


FALHA = ('<?xml version="1.0" encoding="utf-8"?>'
         '<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">'
         '<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>'
         '<faultstring>coordenadas recusadas</faultstring></SOAP-ENV:Fault>'
         '</SOAP-ENV:Body></SOAP-ENV:Envelope>').encode("utf-8")


def ladrilho():
    def bloco(tipo, dados):
        return struct.pack(">I", len(dados)) + tipo + dados + struct.pack(">I", zlib.crc32(tipo + dados))
    linhas = b"".join(b"\x00" + b"\xc8" * 256 for _ in range(256))
    return (b"\x89PNG\r\n\x1a\n" + bloco(b"IHDR", struct.pack(">IIBBBBB", 256, 256, 8, 0, 0, 0, 0))
            + bloco(b"IDAT", zlib.compress(linhas)) + bloco(b"IEND", b""))


class Servico(servico_teste.Tratador):
    def registra(self, corpo):
        with open(self.server.registro, "a", encoding="utf-8") as f:
            f.write(json.dumps({"method": self.command, "path": self.path,
                                "headers": {k: v for k, v in self.headers.items()},
                                "body": corpo.decode("utf-8", "replace")}) + "\n")

    def do_GET(self):
        self.registra(b"")
        modo, porta = self.server.modo, self.server.server_address[1]
        if self.path.startswith("/ladrilhos/"):
            self.envia(200, ladrilho(), "image/png", {"Access-Control-Allow-Origin": "*"})
        elif self.path == WSDL and modo == "ftp":
            self.envia(302, b"", extra={"Location": "ftp://127.0.0.1:%d%s" % (porta, WSDL)})
        elif self.path == WSDL and modo == "desvio":
            self.envia(302, b"", extra={"Location": "http://127.0.0.1:%d/outro%s" % (porta, WSDL)})
        elif self.path in (WSDL, "/outro" + WSDL):
            self.envia(200, descricao(porta, modo != "semendereco"))
        else:
            self.envia(404, b"")

    def do_POST(self):
        tamanho = int(self.headers.get("Content-Length", "0"))
        corpo = self.rfile.read(tamanho)
        self.registra(corpo)
        modo = self.server.modo
        if self.path != SOAP:
            self.envia(404, b"")
        elif modo == "falha":
            self.envia(500, FALHA)
        elif modo == "falha200":
            self.envia(200, FALHA)
        elif modo == "erro500":
            self.envia(500, b"")
        elif modo == "OK":
            self.envia(200, resposta("OK"))
        elif modo == "enorme":
            # An answer far beyond any of the services': 20 MB of text.
            self.envia(200, resposta("x" * (20 * 1024 * 1024)))
        else:
            self.envia(200, resposta("ok"))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--registro", required=True)
    p.add_argument("--resposta", default="ok")
    p.add_argument("--tls", nargs=2, metavar=("CERTIFICADO", "CHAVE"))
    a = p.parse_args()
    servidor = servico_teste.servidor(Servico)
    if a.tls:
        contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexto.load_cert_chain(a.tls[0], a.tls[1])
        servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    servidor.registro, servidor.modo = a.registro, a.resposta
    return servico_teste.atende(servidor)


if __name__ == "__main__":
    sys.exit(main())
