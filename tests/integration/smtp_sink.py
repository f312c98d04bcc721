"""A local SMTP server for tests: it listens on a free loopback port, writes
that port to FOLDER/port, and stores each mail it takes as FOLDER/N.eml (the
message as received) beside FOLDER/N.env (the sender, then one recipient a
line). With --user and --password it requires AUTH (allowed without TLS).
With --cert and --key it offers STARTTLS, or with --implicit speaks TLS from
the first byte. It runs until its standard input closes or it gets SIGTERM."""

import argparse
import asyncio
import os
import signal
import socket
import ssl
import sys

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


class Sink:
    def __init__(self, folder):
        self.folder = folder
        self.count = 0

    def write(self, name, data):
        temp = os.path.join(self.folder, name + ".tmp")
        with open(temp, "wb") as f:
            f.write(data)
        os.rename(temp, os.path.join(self.folder, name))

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        envelope_text = "\n".join([envelope.mail_from] + list(envelope.rcpt_tos)) + "\n"
        self.write("%d.env" % self.count, envelope_text.encode())
        self.write("%d.eml" % self.count, envelope.original_content)
        return "250 OK"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("folder")
    parser.add_argument("--user")
    parser.add_argument("--password")
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--implicit", action="store_true")
    args = parser.parse_args()

    def authenticator(server, session, envelope, mechanism, auth_data):
        ok = (isinstance(auth_data, LoginPassword)
              and auth_data.login.decode() == args.user
              and auth_data.password.decode() == args.password)
        return AuthResult(success=ok, handled=False)

    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    sock.bind(("127.0.0.1", 0))
    sock.listen(16)
    sink = Sink(args.folder)
    options = {"decode_data": False, "enable_SMTPUTF8": True}
    if args.user:
        options.update(authenticator=authenticator, auth_required=True,
                       auth_require_tls=False)

    context = None
    if args.cert:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(args.cert, args.key)
        if not args.implicit:
            options["tls_context"] = context

    loop = asyncio.new_event_loop()
    server = loop.run_until_complete(
        loop.create_server(lambda: SMTP(sink, **options), sock=sock,
                           ssl=context if args.implicit else None))
    loop.add_signal_handler(signal.SIGTERM, loop.stop)
    loop.add_reader(sys.stdin.fileno(),
                    lambda: None if sys.stdin.buffer.read1(4096) else loop.stop())
    port_file = os.path.join(args.folder, "port")
    with open(port_file + ".tmp", "w") as f:
        f.write(str(sock.getsockname()[1]))
    os.rename(port_file + ".tmp", port_file)
    loop.run_forever()
    server.close()


if __name__ == "__main__":
    main()
