#!/usr/bin/env bash
# Fails when the sine's objects in a build of the model library compute on the
# x87 or call a C library's sine or cosine. On i686 the calling convention
# passes doubles through the x87 stack, so loads, stores, fabs and fchs (exact
# moves of the bits) are allowed; any other x87 instruction, an extended-
# precision rounding, is not.
# Usage: check-sine-instructions.sh OBJDUMP LIBRARY
set -euo pipefail
objdump=$1
library=$2
"$objdump" -d --no-show-raw-insn "$library" | awk '
  /file format/ { member = $1; sub(/:$/, "", member); next }
  member !~ /^(SineCosine|Stage1QuickDouble|Stage2AccurateDoubleDouble|Stage3ExactFixedPoint|PayneHanekPiOver512|PayneHanekPiOver2)\.cpp\.obj$/ { next }
  { seen[member] = 1 }
  $2 ~ /^f/ && $2 !~ /^(fldl?|fstpl?|fabs|fchs|fldz|fld1|fxch)$/ { print member ": x87 arithmetic: " $0; bad = 1 }
  $2 == "call" && $0 ~ /<_*(sin|cos|sincos|tan)[lf]?[@>+]/ { print member ": C library call: " $0; bad = 1 }
  END {
    if (length(seen) != 6) { print "expected the six objects of the sine (model/sine/*.cpp), found " length(seen); bad = 1 }
    exit bad
  }'
