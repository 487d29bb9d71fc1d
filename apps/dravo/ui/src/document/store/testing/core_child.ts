// A real dravo-core child process behind the desktop host, for the store's
// tests in Node: "dispatch" writes the request line and reads the reply
// line; everything else the test answers itself.
import { spawn, type ChildProcessByStdio } from "node:child_process";
import { join, resolve } from "node:path";
import { createInterface } from "node:readline";
import type { Readable, Writable } from "node:stream";

const buildDir = process.env.DRAVO_BUILD_DIR ?? resolve(__dirname, "../../../../../../../build");

export class CoreChild {
  private readonly child: ChildProcessByStdio<Writable, Readable, null>;
  private readonly waiting: ((line: string) => void)[] = [];
  readonly requests: unknown[] = [];

  constructor() {
    this.child = spawn(join(buildDir, "bin", "dravo-core"), [], { stdio: ["pipe", "pipe", "inherit"] });
    createInterface({ input: this.child.stdout }).on("line", (line) => this.waiting.shift()?.(line));
    this.child.on("error", (e) => {
      throw new Error(`dravo-core did not start (${e.message}); build it or set DRAVO_BUILD_DIR`);
    });
  }

  /** The request as the desktop host sends it: JSON text in, the reply parsed. */
  async dispatch(request: unknown): Promise<unknown> {
    const text = typeof request === "string" ? request : JSON.stringify(request);
    this.requests.push(JSON.parse(text));
    const line = await new Promise<string>((ok) => {
      this.waiting.push(ok);
      this.child.stdin.write(text + "\n");
    });
    return JSON.parse(line);
  }

  close(): void {
    this.child.stdin.end();
  }
}
