#!/bin/sh
# with_window_manager.sh WM COMMAND...: runs COMMAND on the present X
# display with the window manager WM running, and ends WM after it.
wm=$1
shift
"$wm" --sm-disable >/dev/null 2>&1 &
pid=$!
# The manager has taken the display once it has set its check window.
i=0
while [ $i -lt 50 ] && ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
  sleep 0.1
  i=$((i + 1))
done
"$@"
status=$?
kill $pid 2>/dev/null
wait $pid 2>/dev/null
exit $status
