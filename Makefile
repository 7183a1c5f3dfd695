# k417: build, run and test. CI runs `make test` (.ci/run).
#
#   make build   native build (build/native)
#   make run     native build, then the main job below
#   make test    native, sanitizer and Windows (under Wine) builds with all
#                their tests, plus a short run of every fuzz target
#   make bench   Release build (build/bench), benchmarks, bench/compare.sh
#   make fuzz    every fuzz target for FUZZ_SECONDS
#   make gui     the add-on under Wine on your display (scripts/gui.sh)
#   make screenshot  docs/*.png from a headless run (scripts/screenshot.sh)
#   make dist    the Windows release: dist/k417-<version>-windows-x64.zip
#   make dist-check  two clean builds of the release must give the same zip
#   make clean   removes the build folders made here and the Wine prefix

SHELL := /bin/bash
.SHELLFLAGS := -eu -o pipefail -c
.NOTPARALLEL:
.DEFAULT_GOAL := build

export JOBS ?= 2
FUZZ_SECONDS ?= 300
FUZZ_SMOKE_SECONDS ?= 20
BENCH_ARGS ?=

# What `make run` does once the native build is there: the conversion of
# the example exchange file (scripts/run-main-job.sh).
MAIN_JOB = scripts/run-main-job.sh

CTEST = ctest --output-on-failure -j$(JOBS) --test-dir
TIMED = scripts/timed.sh

.PHONY: all build run test bench fuzz clean deps gui screenshot dist dist-check \
        test-native test-asan test-fuzz test-windows test-dist

all: build

deps:
	@scripts/install-deps.sh

build: deps
	@scripts/build.sh native

run: build
	$(MAIN_JOB)

test: deps
	@rm -f build/stage-times.txt
	@status=0; \
	$(MAKE) -k --no-print-directory test-native test-asan test-fuzz test-windows test-dist || status=$$?; \
	echo; echo "=== stage times"; cat build/stage-times.txt; \
	exit $$status

test-native:
	@$(TIMED) "native build" scripts/build.sh native
	@$(TIMED) "native tests" $(CTEST) build/native

test-asan:
	@$(TIMED) "sanitizer build" scripts/build.sh asan
	@$(TIMED) "sanitizer tests" $(CTEST) build/asan

# Each fuzz target runs briefly, as a smoke test.
test-fuzz:
	@$(TIMED) "fuzz build" scripts/build.sh fuzz
	@FUZZ_SECONDS=$(FUZZ_SMOKE_SECONDS) $(TIMED) "fuzz smoke runs" \
	  $(CTEST) build/fuzz -L fuzz --timeout $$(( $(FUZZ_SMOKE_SECONDS) + 120 ))

# The Windows tests share one Xvfb display and one wineserver, started before
# CTest and stopped after it (scripts/wine.sh session).
test-windows:
	@$(TIMED) "windows build" scripts/build.sh windows
	@$(TIMED) "windows tests (Wine)" scripts/wine.sh session $(CTEST) build/windows

# The release zip made from the Windows build just tested, and checked as a
# user receives it; seconds. The two clean builds of dist-check take minutes
# and are left to a release.
test-dist:
	@$(TIMED) "release zip" bash -c \
	  'scripts/build.sh windows --target k417 k417cli && scripts/dist.sh build/windows build/test-dist'

bench: deps
	@scripts/build.sh bench
	@build/bench/bin/k417bench
	@K417_BIN=build/bench/bin bash bench/compare.sh $(BENCH_ARGS)

fuzz: deps
	@scripts/build.sh fuzz
	@FUZZ_SECONDS=$(FUZZ_SECONDS) $(CTEST) build/fuzz -L fuzz --timeout $$(( $(FUZZ_SECONDS) + 120 ))

clean:
	@K417_WINEPREFIX=$$PWD/build/wineprefix scripts/wine.sh stop
	rm -rf build/native build/asan build/windows build/fuzz build/bench \
	  build/wineprefix build/wineprefix.lock build/stage-times.txt \
	  build/run build/bench-data build/test-dist build/dist-check dist

# The add-on under Wine on your display, and the README's pictures from a
# headless run.
gui: deps
	@scripts/build.sh windows --target k417
	scripts/gui.sh

screenshot: deps
	@scripts/build.sh windows --target k417
	scripts/screenshot.sh

# The release from the Windows build (scripts/dist.sh), and the proof that it
# does not depend on where or when it is built.
dist: deps
	@scripts/build.sh windows --target k417 k417cli
	@scripts/dist.sh

dist-check: deps
	@scripts/check-dist-reproducible.sh
