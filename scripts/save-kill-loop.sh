#!/usr/bin/env bash
# Kills a loop of page saves with SIGKILL at random moments, 1,000 times by default, and checks
# that the page's file is always the complete old or new image. Usage:
#   scripts/save-kill-loop.sh [BUILD_DIR] [KILLS]
set -euo pipefail
build=${1:-build-test}
kills=${2:-1000}
B800_SAVE_KILLS=$kills timeout 600 "$build/tests/test_painter" \
  --gtest_filter='save_kill_test.random_kills_of_a_save_loop_lose_neither_image'
