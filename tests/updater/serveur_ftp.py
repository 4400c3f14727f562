#!/usr/bin/python3
"""Loopback FTP server for the updater tests (pyftpdlib), plain or TLS.

Prints the port it listens on, then serves until it is stopped. Every file sent in full is
appended to the journal. A file named like a served file in the cuts folder makes the next
download of that file stop halfway, both connections dropped; the cut is used once.
"""
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.filesystems import AbstractedFS
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer

p = argparse.ArgumentParser()
p.add_argument("--racine", required=True)
p.add_argument("--utilisateur", default="maj")
p.add_argument("--mot-passe", default="secret")
p.add_argument("--certificat")
p.add_argument("--cle")
p.add_argument("--journal")
p.add_argument("--coupures")
args = p.parse_args()
logging.basicConfig(level=logging.ERROR)


class FichierCoupe:
    """Gives the first half of the file, then drops the client."""

    def __init__(self, fichier, commande):
        self.fichier = fichier
        self.commande = commande
        self.moitie = max(1, os.fstat(fichier.fileno()).st_size // 2)
        self.envoye = False
        self.name = fichier.name
        self.closed = False

    def read(self, taille):
        if not self.envoye:
            self.envoye = True
            return self.fichier.read(min(taille, self.moitie))
        self.commande.close()
        return b""

    def close(self):
        self.closed = True
        self.fichier.close()

    def __getattr__(self, nom):
        return getattr(self.fichier, nom)


class FSCoupures(AbstractedFS):
    def open(self, filename, mode):
        f = super().open(filename, mode)
        if args.coupures and "r" in mode:
            marque = os.path.join(args.coupures, os.path.basename(filename))
            if os.path.exists(marque):
                os.remove(marque)
                return FichierCoupe(f, self.cmd_channel)
        return f


def journal(fichier):
    if args.journal:
        with open(args.journal, "a", encoding="utf-8") as j:
            j.write(os.path.basename(fichier) + "\n")


if args.certificat:
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

    class DonneesTLS(TLS_DTPHandler):
        # curl starts the data channel's handshake before it sends RETR or NLST; pyftpdlib would
        # take that early read for a closed connection.
        def readable(self):
            if self._ssl_accepting:
                return True
            return super().readable()

    class Gestion(TLS_FTPHandler):
        dtp_handler = DonneesTLS
        certfile = args.certificat
        keyfile = args.cle
        tls_control_required = True
        tls_data_required = True
        abstracted_fs = FSCoupures
        use_sendfile = False

        def on_file_sent(self, fichier):
            journal(fichier)
else:

    class Gestion(FTPHandler):
        abstracted_fs = FSCoupures
        # The cuts read the file through Python.
        use_sendfile = False

        def on_file_sent(self, fichier):
            journal(fichier)


autorisations = DummyAuthorizer()
autorisations.add_user(args.utilisateur, args.mot_passe, args.racine, perm="elr")
autorisations.add_anonymous(args.racine, perm="elr")
Gestion.authorizer = autorisations
Gestion.banner = "orvalis test"
# A refused password is answered at once: the tests keep short time limits.
Gestion.auth_failed_timeout = 0.1
serveur = FTPServer(("127.0.0.1", 0), Gestion)
print(serveur.address[1], flush=True)
serveur.serve_forever(handle_exit=True)
