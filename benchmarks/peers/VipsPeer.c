/* Times one libvips operation on a 1920 x 1080 picture held in memory, with
 * the operation cache off and one worker thread, and prints megapixels per
 * second. Built natively (not for Windows) by scripts/bench-peers.
 *
 *   VipsPeer gauss <sigma> <taps> <bands>   gaussblur with a mask of <taps>
 *   VipsPeer tent <radius> <bands>          separable tent of 2r + 1 taps
 */
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <vips/vips.h>

/* Measures libvips throughput on a picture of generated noise, for either a Gaussian blur or a
   tent filter. main first settles the filter, searching for a blur amplitude that yields the
   wanted mask length or building the tent matrix, so this setup is not timed. Each timed pass then
   has Run set up the operation and writes its output to memory, which makes libvips compute it.
   The best of three rounds is printed. */
enum { kWidth = 1920, kHeight = 1080 };

static double Now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* Builds the mask with the same separable and integer options that Run's blur works with, so the
   width measured here is the one the blur will have. Returns -1 if libvips fails. */
static int MaskWidth(double sigma, double minAmpl)
{
    VipsImage* mask;
    if (vips_gaussmat(&mask, sigma, minAmpl, "separable", TRUE, "precision", VIPS_PRECISION_INTEGER, NULL))
        return -1;
    int width = mask->Xsize;
    g_object_unref(mask);
    return width;
}

/* The smallest amplitude kept decides the mask's length: search for one
 * that gives exactly the tap count asked for. */
static double AmplitudeForTaps(double sigma, int taps)
{
    /* half is the distance from the centre to the outermost tap, and the bracket is the Gaussian's
       height one tap further out and one tap further in. For sigma 2 and 9 taps, half is 4, lo
       about 0.044 and hi about 0.325. */
    const double half = (taps - 1) / 2.0;
    double lo = exp(-(half + 1.0) * (half + 1.0) / (2.0 * sigma * sigma));
    double hi = exp(-(half - 1.0) * (half - 1.0) / (2.0 * sigma * sigma));
    /* Keeps lo above zero for a small sigma; from zero the geometric mean below would stay at
       zero. */
    if (lo < 1e-6)
        lo = 1e-6;
    for (int i = 0; i < 100; ++i) {
        double mid = sqrt(lo * hi);
        int width = MaskWidth(sigma, mid);
        if (width < 0)
            return -1.0;
        if (width == taps)
            return mid;
        /* A mask that is too wide keeps amplitudes that are too small, so the lower bound rises. */
        if (width > taps)
            lo = mid;
        else
            hi = mid;
    }
    return -1.0;
}

static int Run(VipsImage* in, const char* op, double a, double ampl, VipsImage* tent, VipsImage** out)
{
    if (strcmp(op, "gauss") == 0)
        return vips_gaussblur(in, out, a, "min_ampl", ampl, "precision", VIPS_PRECISION_INTEGER, NULL);
    return vips_convsep(in, out, tent, "precision", VIPS_PRECISION_INTEGER, NULL);
}

int main(int argc, char** argv)
{
    if (VIPS_INIT(argv[0]))
        vips_error_exit(NULL);
    if (argc < 4) {
        fprintf(stderr, "usage: VipsPeer gauss <sigma> <taps> <bands> | tent <radius> <bands>\n");
        return 2;
    }
    /* Each pass repeats an identical call, which the cache could otherwise answer without
       computing anything. */
    vips_cache_set_max(0);
    vips_concurrency_set(1);

    const char* op = argv[1];
    const int gauss = strcmp(op, "gauss") == 0;
    const double a = atof(argv[2]);
    const int bands = atoi(argv[gauss ? 4 : 3]);
    double ampl = 0.0;
    VipsImage* tent = NULL;
    if (gauss) {
        ampl = AmplitudeForTaps(a, atoi(argv[3]));
        if (ampl < 0.0) {
            fprintf(stderr, "no amplitude gives %s taps\n", argv[3]);
            return 1;
        }
    } else {
        const int r = (int)a;
        tent = vips_image_new_matrix(2 * r + 1, 1);
        /* Weights rise to r + 1 in the middle: r = 2 gives 1 2 3 2 1. They add up to (r + 1)
           squared, here 9, and that scale keeps the brightness unchanged. */
        for (int i = 0; i <= 2 * r; ++i)
            *VIPS_MATRIX(tent, i, 0) = (double)(r + 1 - abs(i - r));
        vips_image_set_double(tent, "scale", (double)(r + 1) * (r + 1));
        vips_image_set_double(tent, "offset", 0.0);
    }

    const size_t bytes = (size_t)kWidth * kHeight * bands;
    unsigned char* pixels = malloc(bytes);
    /* A fixed seed gives the same noise on each run. The top byte is used because the low bits of
       such a generator repeat after short periods. */
    unsigned x = 12345;
    for (size_t i = 0; i < bytes; ++i) {
        x = x * 1664525u + 1013904223u;
        pixels[i] = (unsigned char)(x >> 24);
    }
    /* libvips uses this buffer without copying it, so pixels may only be freed after the image is
       released. */
    VipsImage* in = vips_image_new_from_memory(pixels, bytes, kWidth, kHeight, bands, VIPS_FORMAT_UCHAR);

    double best = 0.0;
    for (int rep = 0; rep < 3; ++rep) {
        int n = 0;
        const double start = Now();
        double elapsed;
        do {
            VipsImage* out;
            if (Run(in, op, a, ampl, tent, &out))
                vips_error_exit(NULL);
            size_t size;
            void* result = vips_image_write_to_memory(out, &size);
            if (result == NULL)
                vips_error_exit(NULL);
            g_free(result);
            g_object_unref(out);
            ++n;
            elapsed = Now() - start;
        } while (elapsed < 1.0 || n < 3);
        /* Bands are not counted: a pass is 2.0736 megapixels whatever their number. */
        const double rate = (double)kWidth * kHeight * n / elapsed / 1e6;
        if (rate > best)
            best = rate;
    }
    printf("%.2f\n", best);
    g_object_unref(in);
    if (tent)
        g_object_unref(tent);
    free(pixels);
    return 0;
}
