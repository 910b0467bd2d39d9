// Varnok: a desktop training program for the raster image editor module of the computer-skills exam.
int main(int, char**)
{
    return 0;
}
