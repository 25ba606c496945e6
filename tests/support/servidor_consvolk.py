#!/usr/bin/env python3
"""The establishment-status service of the central servers, as the tests
need it, on 127.0.0.1.

    servidor_consvolk.py --registro ARQUIVO [--modo MODO] [--geral TEXTO]
                         [--resposta TEXTO]

Prints "PORTA <n>" once it listens on a free port. Serves:
  GET  /ws/ConsVolk.exe/wsdl/IConsVolk  the service description, whose
                                        soap:address is this server's endpoint
  POST /ws/ConsVolk.exe/soap/IConsVolk  VerificaGeral answers --geral (empty
                                        text allowed), VerificaVolk --resposta
Every request is appended to ARQUIVO as one JSON line: method, path,
SOAPAction and body.

MODO: texto (the default) answers as above; falha answers VerificaVolk with
a SOAP fault; lixo answers VerificaVolk with a body that is no XML; mudo
answers no operation at all (the connection stays open, silent).
"""
import argparse
import json
import sys
import time
from xml.sax.saxutils import escape

import servico_teste

WSDL = "/ws/ConsVolk.exe/wsdl/IConsVolk"
SOAP = "/ws/ConsVolk.exe/soap/IConsVolk"


def descricao(porta):
    return ('<?xml version="1.0" encoding="utf-8"?>\n'
            '<definitions xmlns="http://schemas.xmlsoap.org/wsdl/" '
            'xmlns:soap="http://schemas.xmlsoap.org/wsdl/soap/" name="IConsVolkservice">'
            '<service name="IConsVolkservice"><port name="IConsVolkPort" binding="IConsVolkbinding">'
            '<soap:address location="http://127.0.0.1:%d%s"/></port></service></definitions>'
            % (porta, SOAP)).encode("utf-8")


def resposta(operacao, texto):
    return ('<?xml version="1.0" encoding="utf-8"?>'
            '<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/" '
            'xmlns:xsd="http://www.w3.org/2001/XMLSchema" '
            'xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">'
            '<SOAP-ENV:Body><NS1:%sResponse xmlns:NS1="urn:ConsVolkIntf-IConsVolk">'
            '<return xsi:type="xsd:string">%s</return>'
            '</NS1:%sResponse></SOAP-ENV:Body></SOAP-ENV:Envelope>'
            % (operacao, escape(texto), operacao)).encode("utf-8")


FALHA = ('<?xml version="1.0" encoding="utf-8"?>'
         '<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/">'
         '<SOAP-ENV:Body><SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>'
         '<faultstring>estabelecimento recusado</faultstring></SOAP-ENV:Fault>'
         '</SOAP-ENV:Body></SOAP-ENV:Envelope>').encode("utf-8")


class Servico(servico_teste.Tratador):
    def registra(self, corpo):
        with open(self.server.registro, "a", encoding="utf-8") as f:
            f.write(json.dumps({"method": self.command, "path": self.path,
                                "soapaction": self.headers.get("SOAPAction", ""),
                                "body": corpo.decode("utf-8", "replace")}) + "\n")

    def do_GET(self):
        self.registra(b"")
        if self.path == WSDL:
            self.envia(200, descricao(self.server.server_address[1]))
        else:
            self.envia(404, b"")

    def do_POST(self):
        corpo = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        self.registra(corpo)
        a = self.server.args
        if self.path != SOAP:
            self.envia(404, b"")
            return
        if a.modo == "mudo":
            # Silent: longer than any test allows a call, bounded all the same.
            time.sleep(10)
            return
        if b"VerificaGeral" in corpo:
            self.envia(200, resposta("VerificaGeral", a.geral))
        elif a.modo == "falha":
            self.envia(500, FALHA)
        elif a.modo == "lixo":
            self.envia(200, b"<html><body>erro interno")
        else:
            self.envia(200, resposta("VerificaVolk", a.resposta))


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--registro", required=True)
    p.add_argument("--modo", default="texto")
    p.add_argument("--geral", default="OK")
    p.add_argument("--resposta", default="")
    a = p.parse_args()
    servidor = servico_teste.servidor(Servico)
    servidor.daemon_threads = True
    servidor.registro, servidor.args = a.registro, a
    return servico_teste.atende(servidor)


if __name__ == "__main__":
    sys.exit(main())
