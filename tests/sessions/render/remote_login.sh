#!/bin/sh
# Stands in for ssh when the tests give torvex render --hosts to GNU
# parallel: each "host" is a folder of its own under $TORVEX_REMOTE_ROOT,
# which is its login folder, with HOST-tmp beside it as its temporary
# folder, so the files parallel sends and brings back really travel between
# two folders.  Every login that runs one of parallel's jobs is noted in
# $TORVEX_REMOTE_ROOT/logins.
#
# Called as ssh is: [OPTIONS] HOST [--] COMMAND...
set -eu
while [ $# -gt 0 ]; do
    case "$1" in
        -[BbcDEeFIiJLlmOoPpQRSWw]) shift 2 ;;  # the options of ssh that take a value
        --) shift; break ;;
        -*) shift ;;
        *) break ;;
    esac
done
host=$1
shift
[ "${1:-}" = "--" ] && shift
home="$TORVEX_REMOTE_ROOT/$host"
temporary="$TORVEX_REMOTE_ROOT/$host-tmp"
mkdir -p "$home" "$temporary"
case "$*" in
    *GNU_Parallel_worker*) echo "$host" >> "$TORVEX_REMOTE_ROOT/logins" ;;
esac
cd "$home"
# As sshd does, the command gets a session of its own, a shell that reads
# the words joined, and HOME, TMPDIR and SHELL set for the login (parallel's job
# wrapper over there runs the job with $SHELL): when parallel stops this
# stand-in, that wrapper sees its parent end and stops the job.
HOME="$home" TMPDIR="$temporary" SHELL=/bin/sh exec setsid --fork --wait sh -c "$*"
