# The two commands of the README:
#   make run   installs what is missing, builds (Release) and starts Corvane
#   make test  the same, then runs every test and ends with ctest's summary
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test sanitize-tests clean

all: build

deps:
	scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/corvane

# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize-tests: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Debug -DCORVANE_SANITIZE=ON \
	      -DCORVANE_BUILD_UI=OFF -DCORVANE_BUILD_DATA=OFF -DCORVANE_BUILD_BENCH=OFF
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	scripts/run-tests $(SANITIZE_DIR) -L unit

test: build sanitize-tests
	scripts/run-tests $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
