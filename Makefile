# make run   installs what is missing, builds and starts the program on the demo file
# make test  installs what is missing, builds and runs every test
BUILD   ?= build
ASAN    ?= build-asan
JOBS    ?= $(shell nproc)
CMAKE_FLAGS ?=
# Compiler warnings are errors in CI (CI=true, as .ci/run is started); make WERROR=ON locally.
WERROR  ?= $(if $(filter true,$(CI)),ON,OFF)

.PHONY: deps configure build test test-main test-asan run bench fuzz clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DARDEVO_WERROR=$(WERROR) $(CMAKE_FLAGS) > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: test-main test-asan

test-main: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

# The data layer once more under the address and undefined-behaviour sanitizers.
test-asan: deps
	@cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DARDEVO_SANITIZE=ON -DARDEVO_DATAFILE_ONLY=ON -DARDEVO_WERROR=$(WERROR) > /dev/null
	@cmake --build $(ASAN) -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS) --timeout 600

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: use  xvfb-run -a make run"; fi
	$(BUILD)/bin/zul700_Ardevo $(BUILD)/bin/data/demo.joltek

clean:
	rm -rf $(BUILD) $(ASAN)
