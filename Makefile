# Set-up, build, run and test. Every target that builds first installs the
# Debian packages that are missing (and only those, so a second run is quick).

BUILD_DIR ?= build
RUN_DIR ?= $(CURDIR)
PACKAGES := cmake g++ ninja-build pkg-config qt6-base-dev libgtest-dev libbenchmark-dev \
            liberfa-dev xvfb xauth fonts-liberation2 fonts-dejavu-core
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: deps configure build run test tables clean

deps:
	@missing=""; \
	for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  $(SUDO) apt-get update && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get -o DPkg::Lock::Timeout=600 install -y $$missing; \
	fi

$(BUILD_DIR)/build.ninja:
	cmake -S . -B $(BUILD_DIR) -G Ninja

configure: deps $(BUILD_DIR)/build.ninja

build: configure
	cmake --build $(BUILD_DIR)

run: build
	@echo "Running in $(RUN_DIR) (settings, data and log files are read and written there)"
	cd "$(RUN_DIR)" && "$(CURDIR)/$(BUILD_DIR)/cli/tavro-cli" sun --date "$$(date -u +%F)"

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j2

# Regenerates the committed built-in yearly tables from the precise ephemeris.
tables: build
	$(BUILD_DIR)/tools/tavro-gen-tables astro/builtin_tables_data.cpp

clean:
	rm -rf $(BUILD_DIR)
