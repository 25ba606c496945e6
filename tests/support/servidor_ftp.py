#!/usr/bin/python3
"""The FTP server of the tests (pyftpdlib) on a free port of 127.0.0.1.

Prints "PORTA <control> <passive ports, comma separated>" once listening.
Every connection it accepts, control or data, is written to the log as
"<kind> <peer port> <pid of the process that owns the peer's socket>", so
that a test can tell who connected to it. Files named with --truncar are
sent with only their first half (their SIZE stays whole); a RETR of a file
named with --derrubar drops the control connection.
"""
import argparse
import ctypes
import io
import logging
import os
import signal
import socket
import struct
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler, PassiveDTP
from pyftpdlib.servers import FTPServer

args = None


def dono(porta):
    """The pid of the process holding the socket whose local end is
    127.0.0.1:porta, or 0."""
    local = "%08X:%04X" % (struct.unpack("<I", socket.inet_aton("127.0.0.1"))[0], porta)
    inode = None
    with open("/proc/net/tcp") as f:
        for linha in f.readlines()[1:]:
            campos = linha.split()
            if campos[1] == local:
                inode = campos[9]
                break
    if not inode:
        return 0
    alvo = "socket:[%s]" % inode
    for pid in os.listdir("/proc"):
        if not pid.isdigit() or int(pid) == os.getpid():
            continue
        pasta = "/proc/%s/fd" % pid
        try:
            for fd in os.listdir(pasta):
                try:
                    if os.readlink(os.path.join(pasta, fd)) == alvo:
                        return int(pid)
                except OSError:
                    pass
        except OSError:
            pass
    return 0


def registra(tipo, porta):
    with open(args.registro, "a") as f:
        f.write("%s %d %d\n" % (tipo, porta, dono(porta)))


class Arquivos(AbstractedFS):
    def open(self, filename, mode):
        f = super().open(filename, mode)
        if os.path.basename(filename) in args.truncar:
            dados = f.read()
            f.close()
            metade = io.BytesIO(dados[: len(dados) // 2])
            metade.name = filename
            return metade
        return f


class Dados(PassiveDTP):
    def handle_accepted(self, sock, addr):
        registra("dados", addr[1])
        super().handle_accepted(sock, addr)


class Controle(FTPHandler):
    abstracted_fs = Arquivos
    passive_dtp = Dados

    def on_connect(self):
        registra("controle", self.remote_port)

    def ftp_RETR(self, file):
        if os.path.basename(file) in args.derrubar:
            self.close()
            return
        return super().ftp_RETR(file)


def main():
    global args
    p = argparse.ArgumentParser()
    p.add_argument("--raiz", required=True)
    p.add_argument("--registro", required=True)
    p.add_argument("--anonimo", action="store_true")
    p.add_argument("--usuario")
    p.add_argument("--senha")
    p.add_argument("--truncar", action="append", default=[])
    p.add_argument("--derrubar", action="append", default=[])
    args = p.parse_args()
    # The server ends with the test that started it, even when the test dies.
    ctypes.CDLL("libc.so.6", use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG
    # Only what goes wrong reaches the test's output.
    registro = logging.getLogger("pyftpdlib")
    registro.addHandler(logging.StreamHandler())
    registro.setLevel(logging.WARNING)

    autorizador = DummyAuthorizer()
    if args.anonimo:
        autorizador.add_anonymous(args.raiz)
    if args.usuario:
        autorizador.add_user(args.usuario, args.senha or "", args.raiz, perm="elr")
    Controle.authorizer = autorizador
    passivas = []
    reservas = []
    for _ in range(4):
        s = socket.socket()
        s.bind(("127.0.0.1", 0))
        passivas.append(s.getsockname()[1])
        reservas.append(s)
    for s in reservas:
        s.close()
    Controle.passive_ports = passivas
    servidor = FTPServer(("127.0.0.1", 0), Controle)
    porta = servidor.socket.getsockname()[1]
    print("PORTA %d %s" % (porta, ",".join(str(x) for x in passivas)), flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
