// What the browser of a timed script holds in memory: its processes and
// their resident size, read from /proc.
import fs from 'node:fs';

// The process ids of the browser and its renderers.
async function browserProcesses(session) {
  const cdp = await session.browser.newBrowserCDPSession();
  const { processInfo } = await cdp.send('SystemInfo.getProcessInfo');
  await cdp.detach();
  return processInfo.filter((p) => p.type === 'browser' || p.type === 'renderer').map((p) => p.id);
}

// Their resident memory together, in bytes.
function residentBytes(pids) {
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

// Samples the browser's resident memory every so many milliseconds from
// now on: growth() is its peak so far above what it held at the start,
// stop() ends the sampling and returns that growth.
export async function sampleMemory(session, everyMs) {
  const pids = await browserProcesses(session);
  const start = residentBytes(pids);
  let peak = start;
  const sampler = setInterval(() => { peak = Math.max(peak, residentBytes(pids)); }, everyMs);
  return {
    growth: () => peak - start,
    stop() {
      clearInterval(sampler);
      return peak - start;
    },
  };
}
