/* Fills the shapes of bench_shape_picture with cairo, anti-aliased, into an
 * ARGB image surface of the shape's size (a new one each time, as a picture
 * of ours is made), on one thread, and prints milliseconds a picture, the
 * best of five runs, for each shape and side. Built natively (not for
 * Windows) by scripts/bench-peers.
 */
#include <cairo.h>
#include <math.h>
#include <stdio.h>
#include <time.h>

static double Now(void)
{
    struct timespec t;
    timespec_get(&t, TIME_UTC);
    return (double)t.tv_sec + (double)t.tv_nsec * 1e-9;
}

/* Kinds as the benchmark numbers them: 0 star, 1 ellipse, 2 rectangle,
 * 3 circle of cubics (the ellipse again, from a path of curves). */
static void Trace(cairo_t* cr, int kind, double side)
{
    const double s = side / 1000.0;
    if (kind == 0) {
        for (int i = 0; i < 10; ++i) {
            const double a = 3.14159265358979 * i / 5;
            const double r = i % 2 == 0 ? 500 : 200;
            const double x = (500 + r * sin(a)) * s, y = (500 - r * cos(a)) * s;
            if (i == 0)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
    } else if (kind == 2) {
        cairo_rectangle(cr, 0, 0, side, side);
    } else {
        const double k = 0.5523 * 500;
        cairo_move_to(cr, 500 * s, 0);
        cairo_curve_to(cr, (500 + k) * s, 0, 1000 * s, (500 - k) * s, 1000 * s, 500 * s);
        cairo_curve_to(cr, 1000 * s, (500 + k) * s, (500 + k) * s, 1000 * s, 500 * s, 1000 * s);
        cairo_curve_to(cr, (500 - k) * s, 1000 * s, 0, (500 + k) * s, 0, 500 * s);
        cairo_curve_to(cr, 0, (500 - k) * s, (500 - k) * s, 0, 500 * s, 0);
    }
    cairo_close_path(cr);
}

static double PictureMs(int kind, int side)
{
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const double start = Now();
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
        cairo_t* cr = cairo_create(surface);
        cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
        cairo_set_source_rgb(cr, 200 / 255.0, 120 / 255.0, 60 / 255.0);
        Trace(cr, kind, side);
        cairo_fill(cr);
        cairo_surface_flush(surface);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        const double t = (Now() - start) * 1000;
        if (t < best)
            best = t;
    }
    return best;
}

int main(void)
{
    static const int sides[] = {400, 800, 1150, 1600};
    for (int kind = 0; kind < 4; ++kind)
        for (int i = 0; i < 4; ++i)
            printf("%d/%d %.3f\n", kind, sides[i], PictureMs(kind, sides[i]));
    return 0;
}
