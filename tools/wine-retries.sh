#!/usr/bin/env bash
# usage: wine-retries.sh BUILD
# Prints how many scripts the VBScript judge of the last test run in BUILD
# started again because Wine had not started them ("failed to map the shared
# user data"); the judge writes a line for each to BUILD/wine-start-retries.log.
set -euo pipefail
log="$1/wine-start-retries.log"
count=0
[ -f "$log" ] && count=$(wc -l <"$log")
echo "Judge scripts started again after Wine failed to start them: $count"
