#!/usr/bin/env bash
# Installs what the build and the Wine runs need on Debian 12 (as root). Quick when nothing is missing.
set -euo pipefail

packages=(cmake make g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix mingw-w64-i686-dev binutils-mingw-w64-i686
          lzma-dev googletest wine wine32:i386 xvfb xauth fonts-wqy-microhei locales imagemagick x11-utils python3
          python3-pil openbox xdotool)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: these packages are missing and installing them needs root: ${missing[*]}" >&2
        exit 1
    fi
    dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# Wine takes its ANSI code page from the Unix locale: the tool's texts need 936.
if ! locale -a 2>/dev/null | grep -qiE '^zh_CN\.utf-?8$'; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "setup: the zh_CN.UTF-8 locale is missing and generating it needs root" >&2
        exit 1
    fi
    sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >>/etc/locale.gen
    locale-gen >/dev/null
fi
