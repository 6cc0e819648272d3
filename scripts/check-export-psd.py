#!/usr/bin/python3
"""Reads a PSD file as other programs do and writes down what they found.

usage: check-export-psd.py FILE (scripts/check-export psd FILE runs it)

psd-tools: the picture's size and channel count, then per layer (bottom-most
first) its name, blend key and box, and the bytes of its R, G, B and A
channels in hex; then the merged picture's channels as stored. ImageMagick: the number
of layers it sees beside the merged picture. Any failure is written as a line
starting with "error".
"""
import subprocess
import sys


def channels(image, names):
    return [f"{name} {image.getchannel(name).tobytes().hex()}" for name in names if name in image.getbands()]


def psd_tools_findings(path):
    from psd_tools import PSDImage

    psd = PSDImage.open(path)
    lines = [f"size {psd.width} {psd.height} channels {psd.channels}"]
    for layer in psd:
        key = layer._record.blend_mode.value.decode("latin-1")
        lines.append(f"layer {layer.name}|{key}|{layer.left},{layer.top},{layer.right},{layer.bottom}")
        image = layer.topil()
        if image is not None:
            lines += ["  " + line for line in channels(image, "RGBA")]
    # The merged channels as stored: topil() would take the white matte out.
    planes = psd._record.image_data.get_data(psd._record.header, split=True)
    lines += [f"merged {name} {plane.hex()}" for name, plane in zip("RGBA", planes)]
    return lines


def imagemagick_findings(path):
    result = subprocess.run(["/usr/bin/identify", path], capture_output=True, text=True)
    if result.returncode != 0:
        return [f"error identify {result.returncode} {result.stderr.strip()}"]
    return [f"imagemagick layers {len(result.stdout.splitlines()) - 1}"]


def main():
    path = sys.argv[1]
    try:
        lines = psd_tools_findings(path)
    except Exception as error:  # a reader's failure is a finding
        lines = [f"error psd-tools {type(error).__name__}: {error}"]
    lines += imagemagick_findings(path)
    print("\n".join(lines))


if __name__ == "__main__":
    main()
