% Parameters of the plant model
Vmax=120;
unused = 1; % not a match: the name ends in a blank
