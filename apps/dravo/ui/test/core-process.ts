// A real dravo-core child process answering one request line at a time.
import { spawn, type ChildProcessByStdio } from "node:child_process";
import { join } from "node:path";
import { createInterface } from "node:readline";
import type { Readable, Writable } from "node:stream";

import { buildDir } from "./harness.mjs";

export class CoreProcess {
  private readonly child: ChildProcessByStdio<Writable, Readable, null>;
  private readonly waiting: ((line: string) => void)[] = [];
  constructor() {
    this.child = spawn(join(buildDir, "bin", "dravo-core"), [], { stdio: ["pipe", "pipe", "inherit"] });
    createInterface({ input: this.child.stdout }).on("line", (l) => this.waiting.shift()?.(l));
  }
  request(text: string): Promise<string> {
    return new Promise((ok) => {
      this.waiting.push(ok);
      this.child.stdin.write(text + "\n");
    });
  }
  close() {
    this.child.stdin.end();
  }
}
