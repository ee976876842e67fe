// What the browser of a timed script holds in memory: its processes and
// their resident size, read from /proc.
import fs from 'node:fs';

// The process ids of the browser and its renderers.
export async function browserProcesses(session) {
  const cdp = await session.browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  return processInfo.filter((p) => p.type === 'browser' || p.type === 'renderer').map((p) => p.id);
}

// Their resident memory together, in bytes.
export function residentBytes(pids) {
  let total = 0;
  for (const pid of pids) {
    try {
      const status = fs.readFileSync(`/proc/${pid}/status`, 'utf8');
      total += Number(/VmRSS:\s+(\d+) kB/.exec(status)[1]) * 1024;
    } catch {
      // a process that has gone
    }
  }
  return total;
}
