"""A time-stamp authority on 127.0.0.1 for the signing test: answers RFC 3161
queries (HTTP POST) with `openssl ts -reply` under the given configuration,
and writes the port it listens on to PORT_FILE.

    time-stamp-server.py OPENSSL_TS_CONFIG PORT_FILE
"""
import http.server
import subprocess
import sys
import tempfile

CONFIG, PORT_FILE = sys.argv[1:3]


class TimeStampHandler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers["Content-Length"]))
        with tempfile.NamedTemporaryFile() as request, tempfile.NamedTemporaryFile() as reply:
            request.write(query)
            request.flush()
            subprocess.run(["openssl", "ts", "-reply", "-config", CONFIG, "-queryfile", request.name,
                            "-out", reply.name], check=True, capture_output=True)
            answer = reply.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(answer)))
        self.end_headers()
        self.wfile.write(answer)

    def log_message(self, *arguments):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), TimeStampHandler)
with open(PORT_FILE, "w") as port:
    port.write(str(server.server_port))
server.serve_forever()
