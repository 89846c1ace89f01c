# The two commands of the README: `make run` and `make test`; `make bench` for the benchmarks.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
ARGS ?=

SANITIZE_DIR ?= build-sanitize
# Every process of the sanitizer build stops at its first fault; leaks count, except those inside the
# system libraries listed in the suppression file.
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tools/sanitizers/lsan.supp:print_suppressions=0

.PHONY: deps configure build run test bench sanitize clean

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release > /dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# The game and its assets first, so that the window opens without waiting for the tests and tools.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target tovarin
	./$(BUILD_DIR)/tovarin $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

bench: build
	./$(BUILD_DIR)/tovarin_bench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

# The whole suite again, built with AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=Release -DTOVARIN_SANITIZE=ON > /dev/null
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
