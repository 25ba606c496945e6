"""What the SOAP/HTTP services of the tests share: the handler's reply and
quiet log, and the serving loop that first prints "PORTA <n>"."""
import http.server


class Tratador(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def envia(self, status, corpo, tipo="text/xml; charset=utf-8", extra=None):
        self.send_response(status)
        self.send_header("Content-Type", tipo)
        self.send_header("Content-Length", str(len(corpo)))
        for k, v in (extra or {}).items():
            self.send_header(k, v)
        self.end_headers()
        self.wfile.write(corpo)

    def log_message(self, *args):
        pass


def servidor(tratador):
    """A threading server of `tratador` on a free port of 127.0.0.1."""
    return http.server.ThreadingHTTPServer(("127.0.0.1", 0), tratador)


def atende(servidor):
    """Prints the port, then serves until interrupted."""
    print("PORTA %d" % servidor.server_address[1], flush=True)
    try:
        servidor.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0
