#!/usr/bin/env python3
"""A stand-in for the text-message gateway, on loopback, for the tests.

Prints its port on the first line, then one JSON line per request it gets: the path, the
content type, whether the body is valid UTF-8, the method and each argument's wire type and
value. Options:
  --fallo NUMERO=TEXTO   "delphi.mensaje" to that mobile (or "*" for any) answers a fault
  --saldo JSON           what "cliente.saldo" answers (default 250)
  --saldo-fallo TEXTO    "cliente.saldo" answers a fault instead
  --callado              takes the connection and the request, never answers
  --sin-aceptar          listens but takes no connection (its queue is kept full)
  --cortar-tras N        after answering N "delphi.mensaje" requests it stops listening and
                         ends: the next request finds no gateway
  --tls FICHERO          https with the certificate and key of that PEM file
"""

import argparse
import json
import socket
import ssl
import sys
import time
import xml.etree.ElementTree as ET
from xmlrpc.client import Fault
from xmlrpc.server import SimpleXMLRPCRequestHandler, SimpleXMLRPCServer

CODIGO_FALLO = 7


def tipos(cuerpo):
    """The wire type of each argument: a value without a type element is a string."""
    raiz = ET.fromstring(cuerpo)
    salida = []
    for valor in raiz.iterfind("./params/param/value"):
        hijos = list(valor)
        salida.append(hijos[0].tag if hijos else "string")
    return salida


def anotar(registro):
    print(json.dumps(registro, ensure_ascii=False), flush=True)


class Manejador(SimpleXMLRPCRequestHandler):
    rpc_paths = ("/servidor.php",)

    def decode_request_content(self, datos):
        registro = {"ruta": self.path, "tipo_contenido": self.headers.get("Content-Type", "")}
        try:
            datos.decode("utf-8")
            registro["utf8"] = True
        except UnicodeDecodeError:
            registro["utf8"] = False
        try:
            registro["tipos"] = tipos(datos)
        except ET.ParseError:
            registro["tipos"] = []
        self.server.ultimo = registro
        return datos

    def log_message(self, *args):
        pass


class Servidor(SimpleXMLRPCServer):
    def __init__(self, opciones):
        super().__init__(("127.0.0.1", 0), requestHandler=Manejador, logRequests=False,
                         allow_none=True)
        self.opciones = opciones
        self.ultimo = {}
        self.mensajes = 0

    def _dispatch(self, metodo, argumentos):
        registro = dict(self.ultimo, metodo=metodo, argumentos=list(argumentos))
        anotar(registro)
        o = self.opciones
        if metodo == "delphi.mensaje":
            self.mensajes += 1
            movil = argumentos[3] if len(argumentos) > 3 else ""
            for regla in o.fallo:
                numero, _, texto = regla.partition("=")
                if numero in ("*", movil):
                    raise Fault(CODIGO_FALLO, texto)
            return 1
        if metodo == "cliente.saldo":
            if o.saldo_fallo is not None:
                raise Fault(CODIGO_FALLO, o.saldo_fallo)
            return json.loads(o.saldo)
        raise Fault(CODIGO_FALLO, "método desconocido")

    def service_actions(self):
        # Runs after each request is answered, before the next one is taken.
        corte = self.opciones.cortar_tras
        if corte is not None and self.mensajes >= corte:
            self.server_close()
            sys.exit(0)


def callado():
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    s.listen(8)
    print(s.getsockname()[1], flush=True)
    abiertas = []
    while True:
        c, _ = s.accept()
        abiertas.append(c)


def sin_aceptar():
    # With a queue of one held by a connection of our own, the kernel drops every further
    # connection attempt: the caller waits without an answer.
    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    s.listen(0)
    puerto = s.getsockname()[1]
    propias = []
    for _ in range(2):
        c = socket.socket()
        c.setblocking(False)
        try:
            c.connect(("127.0.0.1", puerto))
        except BlockingIOError:
            pass
        propias.append(c)
    time.sleep(0.2)
    print(puerto, flush=True)
    while True:
        time.sleep(60)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--fallo", action="append", default=[])
    p.add_argument("--saldo", default="250")
    p.add_argument("--saldo-fallo")
    p.add_argument("--callado", action="store_true")
    p.add_argument("--sin-aceptar", action="store_true")
    p.add_argument("--tls")
    p.add_argument("--cortar-tras", type=int)
    o = p.parse_args()
    if o.callado:
        callado()
    if o.sin_aceptar:
        sin_aceptar()
    servidor = Servidor(o)
    if o.tls:
        contexto = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        contexto.load_cert_chain(o.tls)
        servidor.socket = contexto.wrap_socket(servidor.socket, server_side=True)
    print(servidor.server_address[1], flush=True)
    servidor.serve_forever()


if __name__ == "__main__":
    sys.exit(main())
