# The two commands of the README:
#   make run   installs what is missing, builds (Release) and starts Corvane
#   make test  the same, then runs every test and ends with ctest's summary
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
# How long `make fuzz` runs each fuzzer; `make test` runs each for a minute.
FUZZ_SECONDS ?= 600
# The fuzzers: the view file reader, the shipped tables and the mesh reader. The model
# fuzzers' seeds are cut from the data set of the Release build when it is there.
FUZZERS ?= view_reader shipped_tables mesh_reader
FUZZ_DATA_SET ?= $(BUILD_DIR)/bin
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test sanitize-tests fuzz-build fuzz-smoke fuzz clean \
        package-deps package package-test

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

# The file readers under libFuzzer (clang, AddressSanitizer, UndefinedBehaviorSanitizer).
fuzz-build: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	      -DCORVANE_FUZZ=ON -DCORVANE_BUILD_UI=OFF -DCORVANE_BUILD_DATA=OFF \
	      -DCORVANE_BUILD_BENCH=OFF -DCORVANE_BUILD_TESTS=OFF \
	      "-DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined"
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS)) \
	      make_view_seeds make_model_seeds

fuzz-smoke: fuzz-build
	for name in $(FUZZERS); do fuzz/run-fuzzer $$name $(FUZZ_DIR) 60 $(FUZZ_DATA_SET) || exit 1; done

# A long run: make fuzz FUZZ_SECONDS=3600 (FUZZERS=mesh_reader for one of them)
fuzz: fuzz-build
	for name in $(FUZZERS); do \
	    fuzz/run-fuzzer $$name $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_DATA_SET) || exit 1; done

test: build sanitize-tests fuzz-smoke
	scripts/run-tests $(BUILD_DIR)

# The Debian package (CPack), its metainfo checked by appstreamcli and the package by
# lintian, which must report no errors.
package-deps:
	scripts/install-deps --packaging

package: build package-deps
	rm -f $(BUILD_DIR)/corvane_*.deb
	cd $(BUILD_DIR) && cpack -G DEB
	appstreamcli validate --no-net $(BUILD_DIR)/packaging/net.ardentis.Corvane.metainfo.xml
	lintian --fail-on error $(BUILD_DIR)/corvane_*.deb

# Installs the package, runs it as an unprivileged user and removes it again (needs root).
package-test: package
	scripts/package-test $(BUILD_DIR)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
